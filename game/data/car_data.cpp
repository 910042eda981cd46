/*
 * Binds the column names of the bike table to the text fields of a row, for the table reader to
 * fill.
 */
#include "game/data/car_data.h"

namespace motoway {

std::span<const Column<CarData>> CarData::Columns() {
    // Static, so the returned span stays valid after the call.
    static constexpr std::array<Column<CarData>, 7> kColumns{
        TextColumn<CarData, &CarData::Id>("Id"),
        TextColumn<CarData, &CarData::Name>("Name"),
        TextColumn<CarData, &CarData::Modelurl>("Modelurl"),
        TextColumn<CarData, &CarData::Showimg>("Showimg"),
        TextColumn<CarData, &CarData::Money>("Money"),
        TextColumn<CarData, &CarData::Maxsspeed>("Maxsspeed"),
        TextColumn<CarData, &CarData::Addspeed>("Addspeed"),
    };
    return kColumns;
}

} // namespace motoway
