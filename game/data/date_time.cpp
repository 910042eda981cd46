#include "game/data/date_time.h"

#include <chrono>
#include <ctime>

#include <spdlog/fmt/fmt.h>

namespace motoway {

namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * date_time::kTicksPerSecond;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 to the given date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(int y, int m, int d) {
    const std::int64_t yy = y - 1;
    std::int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
    for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
    return days + d - 1;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(std::int64_t days) {
    // Walk 400-, 100-, 4- and 1-year cycles from 0001-01-01.
    int year = 1;
    year += static_cast<int>(days / 146'097) * 400;
    days %= 146'097;
    std::int64_t c = days / 36'524;
    if (c == 4) c = 3;
    year += static_cast<int>(c) * 100;
    days -= c * 36'524;
    year += static_cast<int>(days / 1461) * 4;
    days %= 1461;
    std::int64_t y = days / 365;
    if (y == 4) y = 3;
    year += static_cast<int>(y);
    days -= y * 365;
    int month = 1;
    while (days >= DaysInMonth(year, month)) days -= DaysInMonth(year, month++);
    return {year, month, static_cast<int>(days) + 1};
}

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

} // namespace

date_time date_time::FromParts(int year, int month, int day, int hour, int minute, int second,
                               std::int64_t subsecondTicks, Kind kind, int offsetMinutes) {
    date_time t;
    t.m_ticks = DaysFromCivil(year, month, day) * kTicksPerDay +
                ((hour * 60 + minute) * 60 + second) * kTicksPerSecond + subsecondTicks;
    t.m_kind = kind;
    t.m_offsetMinutes = kind == Kind::Local ? offsetMinutes : 0;
    return t;
}

date_time date_time::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const auto sub = duration_cast<nanoseconds>(now.time_since_epoch()) % seconds(1);
    const std::int64_t subTicks = (sub.count() + 1'000'000'000) % 1'000'000'000 / 100;
    return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec, subTicks, Kind::Local,
                     static_cast<int>(local.tm_gmtoff / 60));
}

int date_time::year() const { return CivilFromDays(m_ticks / kTicksPerDay).year; }
int date_time::month() const { return CivilFromDays(m_ticks / kTicksPerDay).month; }
int date_time::day() const { return CivilFromDays(m_ticks / kTicksPerDay).day; }

date_time date_time::Date() const {
    date_time t = *this;
    t.m_ticks -= m_ticks % kTicksPerDay;
    return t;
}

std::string date_time::ToIso8601() const {
    const Civil c = CivilFromDays(m_ticks / kTicksPerDay);
    const std::int64_t inDay = m_ticks % kTicksPerDay;
    const std::int64_t secs = inDay / kTicksPerSecond;
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day,
                                  secs / 3600, secs / 60 % 60, secs % 60);
    if (const std::int64_t frac = inDay % kTicksPerSecond) {
        std::string digits = fmt::format("{:07}", frac);
        while (digits.back() == '0') digits.pop_back();
        out += "." + digits;
    }
    if (m_kind == Kind::Utc) {
        out += "Z";
    } else if (m_kind == Kind::Local) {
        const int off = m_offsetMinutes < 0 ? -m_offsetMinutes : m_offsetMinutes;
        out += fmt::format("{}{:02}:{:02}", m_offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    }
    return out;
}

std::optional<date_time> date_time::ParseIso8601(std::string_view s) {
    int y, mo, d, h, mi, se;
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) ||
        s[7] != '-' || !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) ||
        s[13] != ':' || !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, se))
        return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
        se > 59)
        return std::nullopt;
    std::size_t at = 19;
    std::int64_t subTicks = 0;
    if (at < s.size() && s[at] == '.') {
        ++at;
        std::size_t n = 0;
        std::int64_t scale = kTicksPerSecond;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            if (n < 7) {
                scale /= 10;
                subTicks += (s[at] - '0') * scale;
            }
            ++n;
            ++at;
        }
        if (n == 0) return std::nullopt;
    }
    Kind kind = Kind::Unspecified;
    int offset = 0;
    if (at < s.size()) {
        if (s[at] == 'Z' && at + 1 == s.size()) {
            kind = Kind::Utc;
        } else if (s[at] == '+' || s[at] == '-') {
            int oh, om;
            std::size_t rest = s.size() - at - 1;
            bool ok = Digits(s, at + 1, 2, oh) &&
                      ((rest == 5 && s[at + 3] == ':' && Digits(s, at + 4, 2, om)) ||
                       (rest == 4 && Digits(s, at + 3, 2, om)));
            if (!ok || oh > 14 || om > 59) return std::nullopt;
            kind = Kind::Local;
            offset = (oh * 60 + om) * (s[at] == '-' ? -1 : 1);
        } else {
            return std::nullopt;
        }
    }
    return FromParts(y, mo, d, h, mi, se, subTicks, kind, offset);
}

} // namespace motoway
