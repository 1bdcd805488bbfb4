#pragma once

#include "platform/base/numbers.h"

#include <array>
#include <vector>

namespace app {

inline constexpr int monthsInYear = 12;

/// A record for each month of the year, numbered from 1, or no records at all.
template <class Record>
class Monthly {
public:
    Monthly() = default;
    Monthly(const std::array<Record, monthsInYear>& records) : m_records(records.begin(), records.end()) {}

    /// Null outside 1 to 12, and when there are no records.
    const Record* operator[](int month) const
    {
        return month >= 1 && month <= std::ssize(m_records) ? &m_records[month - 1] : nullptr;
    }

    /// One number of a month's record; NaN when there is no such record.
    double number(int month, double Record::*key) const
    {
        const Record* record = (*this)[month];
        return record ? record->*key : platform::notANumber;
    }

    bool empty() const { return m_records.empty(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

    bool operator==(const Monthly&) const = default;

private:
    std::vector<Record> m_records;
};

} // namespace app
