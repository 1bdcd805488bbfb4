#pragma once

#include <functional>
#include <memory>

namespace utils {

/// The first record of a list whose key, a member or a function, equals the value; null when none does.
/// It is for typed records what `ObjectUtils::getObject` is for generic ones.
template <class List, class Key, class Value>
auto findRecord(List& list, Key key, const Value& value) -> decltype(std::addressof(*list.begin()))
{
    for (auto& record : list) {
        if (std::invoke(key, record) == value)
            return std::addressof(record);
    }
    return nullptr;
}

} // namespace utils
