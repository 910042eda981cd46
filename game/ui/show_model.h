#pragma once
// The showroom: the bikes the player owns, in showroom order, and which one is selected. The
// selection is written into the save (usecar) but not saved; the next save stores it.
#include <cstdint>
#include <string>
#include <vector>

namespace motoway {

/// One owned bike of the showroom.
struct modeldata {
    std::int32_t id = 0;     ///< the bike's Id as a number
    std::int32_t listid = 0; ///< its row index in the bike table
};

class show_model {
public:
    std::vector<modeldata> modellist; ///< owned bikes in showroom order
    std::int32_t nowid = -1;          ///< index of the selected entry; −1 while empty

    /// The previous entry, wrapping to the last; then showmodel().
    void last();
    /// The next entry, wrapping to the first; then showmodel().
    void next();
    /// Makes the selected entry the save's usecar and swaps the bike in the race scene.
    void showmodel();
    /// Appends an entry and selects it (usecar too); the bike in the race scene stays.
    /// `url`, the model's path, is not used.
    void addmodel(const std::string& url, std::int32_t id, std::int32_t listid);
};

} // namespace motoway
