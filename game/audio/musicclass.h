#pragma once
// The sound identifiers of the audio manager. The manager keeps one slot per member, indexed by
// the value, so the values are fixed and dense from 0.
#include <cstdint>
#include <string_view>

namespace motoway {

enum class musicclass : std::int32_t {
    shache = 0,          ///< brake
    kaishi = 1,          ///< start
    kaishihou1 = 2,      ///< after start, first
    kaishihou2 = 3,      ///< after start, second
    kaishideng = 4,      ///< start light
    kaichesheng = 5,     ///< engine
    zhuangche = 6,       ///< crash
    zhujiemian = 7,      ///< main menu
    shengliyanhua = 8,   ///< victory fireworks
    shengli = 9,         ///< victory
    touch = 10,          ///< touch
    getprop = 11,        ///< pick-up
    getmoney = 12,       ///< money
    jiasu = 13,          ///< boost
    sanxing = 14,        ///< three stars
    qifei = 15,          ///< take-off
    luodi = 16,          ///< landing
    gameend = 17,        ///< game end
    jiaosheng = 18,      ///< rider's shout
    BGM1 = 19,           ///< background track 1
    BGM2 = 20,           ///< background track 2
    BGM3 = 21,           ///< background track 3
    BGM4 = 22,           ///< background track 4
    touchwall = 23,      ///< wall hit
    zhuangjilangan = 24, ///< railing hit
    mingci = 25,         ///< ranking
    shengLiChongCi = 26, ///< victory sprint
    jingGuoChe = 27,     ///< car passing
    after1 = 28,         ///< horn after passing, first
    after2 = 29,         ///< horn after passing, second
    after3 = 30,         ///< horn after passing, third
    daojishi = 31,       ///< countdown
    null_ = 32,          ///< no sound
};

/// Number of members, and so of the manager's slots.
inline constexpr int kMusicClassCount = 33;

/// The member's name as written in the enumeration ("kaichesheng"); "" for a value outside it.
std::string_view MusicClassName(musicclass id);

} // namespace motoway
