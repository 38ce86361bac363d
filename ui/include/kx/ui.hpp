// Everything the ui module offers to the program and its tests.
#pragma once

#include <kx/ui/app_state.hpp>
