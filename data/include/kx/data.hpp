// Everything the data module offers; callers include this one header. (The guarded JSON parser,
// kx/data/json_document.hpp, is included on its own by the modules that read JSON.)
#pragma once

#include <kx/data/decimal_text.hpp>
#include <kx/data/records.hpp>
#include <kx/data/limits.hpp>
#include <kx/data/version.hpp>
#include <kx/data/json_keys.hpp>
#include <kx/data/persisted_state.hpp>
#include <kx/data/vat_periods.hpp>
#include <kx/data/tax_calendar.hpp>
#include <kx/data/einvoice_import.hpp>
#include <kx/data/data_file.hpp>
#include <kx/data/safe_save.hpp>
#include <kx/data/csv_writer.hpp>
#include <kx/data/user_file.hpp>
