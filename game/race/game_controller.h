#pragma once
// Fills the header bar of the interface root with the player's money, name and rank. A plain
// object the root makes at its start; it is never attached to a scene object.
#include <memory>

namespace motoway {

class game_data;

class game_controller {
public:
    game_data* gamedata = nullptr; ///< the data object when this was made, refreshed on use

    /// Makes a new instance (which fills the header) and makes it the single one.
    static game_controller& newcontroller();
    /// The instance, made first when there is none.
    static game_controller& Single();
    /// Drops the instance; the interface root does this as it goes.
    static void Release();

    /// Stores the data object and fills the header.
    game_controller();

    /// The header's money label = the money, its name label = the name, its rank label = the
    /// saved rank. Does nothing while there is no interface root or header.
    void RefreshHead();

private:
    static std::unique_ptr<game_controller> game_controller_;
};

} // namespace motoway
