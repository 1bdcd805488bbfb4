#pragma once

#include <QtGlobal>

/// Aborts unless the claim holds, which makes the fuzzer keep the input.
inline void require(bool holds, const char* claim)
{
    if (!holds)
        qFatal("Not so: %s", claim);
}
