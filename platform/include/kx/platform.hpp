// Everything the platform module offers; callers include this one header.
#pragma once

#include <kx/platform/environment.hpp>
#include <kx/platform/files.hpp>
#include <kx/platform/font_files.hpp>
#include <kx/platform/gui_context.hpp>
#include <kx/platform/keyboard.hpp>
#include <kx/platform/known_folders.hpp>
#include <kx/platform/main_window.hpp>
#include <kx/platform/message_box.hpp>
#include <kx/platform/os_error.hpp>
#include <kx/platform/renderer.hpp>
