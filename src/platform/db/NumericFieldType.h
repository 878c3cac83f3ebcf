#pragma once

#include "platform/db/Field.h"

// Whether a field of this type holds a number (shown aligned right,
// written as a number in spreadsheets).
inline bool IsNumericFieldType(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Numeric:
    case FieldType::Float:
        return true;
    default:
        return false;
    }
}
