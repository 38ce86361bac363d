// The GUI part of the platform module: windows, the toolkit context, renderers, input and
// native dialogs. It brings the operating-system services with it.
#pragma once

#include <kx/platform/gui_context.hpp>
#include <kx/platform/keyboard.hpp>
#include <kx/platform/main_window.hpp>
#include <kx/platform/message_box.hpp>
#include <kx/platform/os.hpp>
#include <kx/platform/renderer.hpp>
#include <kx/platform/wake_up.hpp>
