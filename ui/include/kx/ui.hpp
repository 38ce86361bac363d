// Everything the ui module offers to the program and its tests.
#pragma once

#include <kx/ui/app_state.hpp>
#include <kx/ui/create_app.hpp>
#include <kx/ui/frame_update.hpp>
#include <kx/ui/renderer_choice.hpp>
#include <kx/ui/startup.hpp>
#include <kx/ui/theme.hpp>
