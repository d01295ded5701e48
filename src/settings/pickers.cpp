/*
 * One QtPickers, built on the first call, serves all callers.
 */
#include "settings/pickers.h"

#include "settings/qtpickers.h"

namespace lw {

Pickers& StandardPickers()
{
    static QtPickers pickers;
    return pickers;
}

}  // namespace lw
