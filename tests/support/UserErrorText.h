// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UserError.h"

#include <QString>

namespace velorim::test {

// The message of the UserError `f` raises, or an empty string when it raises none.
template <typename F> QString errorOf(F f) {
    try {
        f();
    } catch (const UserError& e) {
        return e.message();
    }
    return QString();
}

} // namespace velorim::test
