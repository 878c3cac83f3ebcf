#include "fiscal/dfe/EFiscalDFeException.h"
