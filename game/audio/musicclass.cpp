/*
 * Maps a sound identifier to its name through a table whose order must match the enumeration,
 * because the value is the index.
 */
#include "game/audio/musicclass.h"

#include <array>

namespace motoway {

std::string_view MusicClassName(musicclass id) {
    static constexpr std::array<std::string_view, kMusicClassCount> kNames = {
        "shache",         "kaishi",     "kaishihou1",     "kaishihou2", "kaishideng", "kaichesheng",
        "zhuangche",      "zhujiemian", "shengliyanhua",  "shengli",    "touch",      "getprop",
        "getmoney",       "jiasu",      "sanxing",        "qifei",      "luodi",      "gameend",
        "jiaosheng",      "BGM1",       "BGM2",           "BGM3",       "BGM4",       "touchwall",
        "zhuangjilangan", "mingci",     "shengLiChongCi", "jingGuoChe", "after1",     "after2",
        "after3",         "daojishi",   "null_"};
    const auto i = static_cast<std::int32_t>(id);
    // A cast integer can lie outside the members: 32 gives "null_", while -1 and 33 give an empty
    // view.
    if (i < 0 || i >= kMusicClassCount) return {};
    return kNames[static_cast<std::size_t>(i)];
}

} // namespace motoway
