#include "pickers.h"

#include "qtpickers.h"

namespace lw {

Pickers& StandardPickers()
{
    static QtPickers pickers;
    return pickers;
}

}  // namespace lw
