/*
 * Parses date-times by fixed character positions and converts between dates and day counts with
 * the calendar types of std::chrono. ParseIsoDateTime keeps the fields as written and only records
 * the offset; ToUnixNanoseconds applies it, on top of DaysFromCivil. Malformed text and impossible
 * dates or times give nullopt.
 */
#include "engine/platform/iso_date_time.h"

#include <chrono>

namespace engine {

namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr int kMaxOffsetHours = 14; // the widest offset in use anywhere

// Returns false when fewer than `count` characters remain, so callers may ask past the end. `out`
// is written only on success.
bool Digits(std::string_view s, std::size_t at, std::size_t count, int& out) {
    if (at + count > s.size()) return false;
    int v = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

bool ValidDate(int y, int m, int d) {
    using namespace std::chrono;
    // The year needs its own test because chrono accepts year 0 as valid.
    return y >= 1 && year_month_day{year{y}, month{static_cast<unsigned>(m)},
                                    std::chrono::day{static_cast<unsigned>(d)}}
                         .ok();
}

} // namespace

std::int64_t DaysFromCivil(int y, int m, int d) {
    using namespace std::chrono;
    return sys_days{year{y} / static_cast<unsigned>(m) / static_cast<unsigned>(d)}
        .time_since_epoch()
        .count();
}

CivilDate CivilFromDays(std::int64_t days) {
    using namespace std::chrono;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::int64_t ToUnixNanoseconds(const IsoDateTime& t) {
    // East of UTC the local clock is ahead, so the offset is subtracted: 1970-01-01T02:00:00+02:00
    // gives 120 - 120 minutes, which is 0.
    const std::int64_t seconds = DaysFromCivil(t.year, t.month, t.day) * 86'400 +
                                 (t.hour * 60 + t.minute - t.offsetMinutes) * 60 + t.second;
    return seconds * kNanosPerSecond + t.nanoseconds;
}

std::optional<IsoDateTime> ParseIsoDateTime(std::string_view s) {
    IsoDateTime t;
    // The length test comes first, which keeps the fixed indexes below within the text.
    if (s.size() < 19 || !Digits(s, 0, 4, t.year) || s[4] != '-' || !Digits(s, 5, 2, t.month) ||
        s[7] != '-' || !Digits(s, 8, 2, t.day) || s[10] != 'T' || !Digits(s, 11, 2, t.hour) ||
        s[13] != ':' || !Digits(s, 14, 2, t.minute) || s[16] != ':' || !Digits(s, 17, 2, t.second))
        return std::nullopt;
    if (!ValidDate(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;

    std::size_t at = 19;
    if (at < s.size() && s[at] == '.') {
        ++at;
        std::size_t digits = 0;
        std::int64_t scale = kNanosPerSecond;
        for (; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at, ++digits) {
            // `scale` is the weight of the current digit: ".25" adds 2 * 100'000'000 and 5 *
            // 10'000'000. After nine digits it is 1, and further digits are accepted but add
            // nothing.
            if (scale > 1) {
                scale /= 10;
                t.nanoseconds += (s[at] - '0') * scale;
            }
        }
        if (digits == 0) return std::nullopt;
    }
    if (at == s.size()) return t;

    if (s[at] == 'Z' && at + 1 == s.size()) {
        t.zone = IsoDateTime::Zone::Utc;
        return t;
    }
    if (s[at] != '+' && s[at] != '-') return std::nullopt;
    int hours = 0, minutes = 0;
    // Characters after the sign: 5 for hh:mm, 4 for hhmm. Matching the length exactly also refuses
    // trailing text.
    const std::size_t rest = s.size() - at - 1;
    const bool ok = Digits(s, at + 1, 2, hours) &&
                    ((rest == 5 && s[at + 3] == ':' && Digits(s, at + 4, 2, minutes)) ||
                     (rest == 4 && Digits(s, at + 3, 2, minutes)));
    if (!ok || hours > kMaxOffsetHours || minutes > 59) return std::nullopt;
    t.zone = IsoDateTime::Zone::Offset;
    // The sign covers hours and minutes together: "-05:30" gives -(5 * 60 + 30) = -330.
    t.offsetMinutes = (hours * 60 + minutes) * (s[at] == '-' ? -1 : 1);
    return t;
}

} // namespace engine
