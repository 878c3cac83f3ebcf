// The test executables' common headers, compiled once per test target.
#include "OvaniPch.h"

#include <gtest/gtest.h>

#include "support/QtGTest.h"
