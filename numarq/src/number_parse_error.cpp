/*
 * Turns a NumberParseError into its Turkish message: each kind has a fixed wording, and most kinds
 * quote the trimmed input that the error carries. The appending overload adds to whatever sink
 * already holds, so a caller can put the message after its own text. The string-returning overload
 * runs it on an empty string.
 */
#include "kx/numarq/number_parse_error.hpp"

#include <string>

#include "kx/text.hpp"

namespace kx {

namespace {

// Passes the text through to_valid_utf8 before quoting, so input with ill-formed bytes still gives
// a valid message; the tests show such a byte quoted as U+FFFD.
void append_quoted(std::string& sink, std::string_view text) {
    sink += '\'';
    sink += to_valid_utf8(text);
    sink += '\'';
}

}  // namespace

void describe_number_error(const NumberParseError& error, std::string& sink) {
    switch (error.kind) {
        case NumberParseErrorKind::Empty:
            sink += "Boş girdi";
            return;
        case NumberParseErrorKind::TooLong:
            sink += "Girdi çok uzun: ";
            sink += std::to_string(error.count);
            sink += " karakter (en fazla 64 olmalı)";
            return;
        // error.character is the first code point of the stripped body that cannot stand in a
        // number, so for '--5' it is the second '-'.
        case NumberParseErrorKind::InvalidChar:
            sink += "Geçersiz karakter '";
            append_utf8(sink, error.character);
            sink += "' girdide bulundu: ";
            append_quoted(sink, error.text);
            return;
        case NumberParseErrorKind::PercentSign:
            sink += "Yüzde işareti bulundu: ";
            append_quoted(sink, error.text);
            sink += " — önce parse_yuzde kullanın";
            return;
        case NumberParseErrorKind::Scientific:
            sink += "Bilimsel gösterim kabul edilmez: ";
            append_quoted(sink, error.text);
            return;
        case NumberParseErrorKind::BadGrouping:
            sink += "Geçersiz binlik gruplama: ";
            append_quoted(sink, error.text);
            sink += " (ilk grup 1-3 hane, sonra tam 3 haneli gruplar olmalı)";
            return;
        // Both readings come from the error itself, e.g. '1234' and '1.234' for '1,234'.
        case NumberParseErrorKind::Ambiguous:
            sink += "Belirsiz girdi ";
            append_quoted(sink, error.text);
            sink += ": hem ";
            append_quoted(sink, error.grouped_reading);
            sink += " hem ";
            append_quoted(sink, error.decimal_reading);
            sink += " yorumlanabilir";
            return;
        case NumberParseErrorKind::NoDigits:
            sink += "Girdide rakam yok: ";
            append_quoted(sink, error.text);
            return;
    }
}

std::string describe_number_error(const NumberParseError& error) {
    std::string message;
    describe_number_error(error, message);
    return message;
}

}  // namespace kx
