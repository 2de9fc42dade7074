/*
 * Builds the text for a failed HTTP status from its code and reason phrase, falling back to a
 * standard phrase when the reason is empty.
 */
#include "engine/HttpStatusError.h"

namespace engine {

namespace {

// For responses without a reason phrase of their own (HTTP/2 has none).
std::string_view StandardReason(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        case 414:
            return "URI Too Long";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            // The only split is at 500: 418 gives "Client Error" and 507 gives "Server Error".
            return status < 500 ? "Client Error" : "Server Error";
    }
}

}  // namespace

// For example, 503 with an empty reason gives "503 Service Unavailable", while a reason that is
// not empty is used unchanged.
std::string HttpStatusError(int status, std::string_view reason) {
    return std::to_string(status) + " " +
           std::string(reason.empty() ? StandardReason(status) : reason);
}

}  // namespace engine
