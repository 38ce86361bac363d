// Everything the updater module offers; callers include this one header.
#pragma once

#include <kx/updater/update_slots.hpp>
