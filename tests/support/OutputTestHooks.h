#pragma once
// The former name of OutputTestBase.h, for the tests that still include it.
#include "OutputTestBase.h"
