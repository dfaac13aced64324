#include "settings/ColorExchange.h"

ColorExchange &colorExchange()
{
    static ColorExchange exchange;
    return exchange;
}
