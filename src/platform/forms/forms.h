#pragma once

// All that a form is written with.

#include "platform/forms/form.h"
#include "platform/forms/grid.h"
