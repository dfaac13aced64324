#include "documents/CodeDialogExchange.h"

CodeExchange &codeExchange()
{
    static CodeExchange exchange;
    return exchange;
}
