#pragma once
// The name tests included OutputTestBase.h by before it moved here.
#include "OutputTestBase.h"
