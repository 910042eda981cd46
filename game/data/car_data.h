#pragma once
// One bike of the bike table ("Datas/CarData"). Every value is text, parsed where it is used.
#include <array>
#include <string>

#include "game/data/data_model.h"

namespace motoway {

class CarData : public DataModel {
public:
    std::string Id;        ///< unique; the save lists owned bikes by it ("1" is the starter)
    std::string Name;      ///< display name
    std::string Modelurl;  ///< resource path of the bike's model template
    std::string Showimg;   ///< picture reference
    std::string Money;     ///< price, a whole number
    std::string Maxsspeed; ///< top speed on the speed scale, a whole number
    std::string Addspeed;  ///< drive power, a whole number (the race multiplies it by 5)

    /// The table's resource name, after "Datas/".
    static constexpr std::string_view kTableName = "CarData";
    static std::span<const Column<CarData>> Columns();
};

} // namespace motoway
