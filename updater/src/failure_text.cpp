/*
 * Turns the exception being handled into a reason for the user by rethrowing it and catching it by
 * type. std::bad_alloc is caught before std::exception because it is one too.
 */
#include "failure_text.hpp"

#include <exception>
#include <new>

namespace kx {

std::string current_failure_text() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return std::string(OUT_OF_MEMORY);
    } catch (const std::exception& error) {
        return std::string("beklenmeyen hata: ") + error.what();
    } catch (...) {
        return "beklenmeyen hata";
    }
}

}  // namespace kx
