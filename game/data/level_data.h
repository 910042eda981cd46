#pragma once
// One level of the level table ("Datas/LevelData"). Values are text, except the two densities,
// which are held as whole numbers behind text properties.
#include <cstdint>
#include <string>

#include "game/data/data_model.h"

namespace motoway {

class LevelData : public DataModel {
public:
    std::string Id;        ///< level number
    std::string Time;      ///< time limit in seconds
    std::string Distance;  ///< world units from z = 0 to the finish line, a whole number
    std::string Money;     ///< base money paid for finishing, a whole number
    std::string BaseMoney; ///< second money figure, carried and extrapolated only
    /// World units between two traffic cars (larger is sparser).
    std::int32_t cardensity = 0;
    /// World units between two fuel cans (larger is sparser).
    std::int32_t propdensity = 0;

    /// The density as decimal text.
    std::string Cardensity() const;
    /// Takes a whole number; anything else throws std::invalid_argument and keeps the value.
    void set_Cardensity(const std::string& text);
    std::string Propdensity() const;
    void set_Propdensity(const std::string& text);

    static constexpr std::string_view kTableName = "LevelData";
    static std::span<const Column<LevelData>> Columns();
};

} // namespace motoway
