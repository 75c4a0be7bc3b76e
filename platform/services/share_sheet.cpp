/*
 * Logs each request's file, then moves the request into one process-wide list, which shared()
 * exposes by reference and Reset() empties; no lock guards it.
 */
#include "platform/services/share_sheet.h"

#include "platform/engine/log.h"

namespace services {
namespace {
std::vector<ShareRequest>& records() {
    static std::vector<ShareRequest> r;
    return r;
}
}  // namespace

void ShareSheet::Share(ShareRequest request) {
    engine::Log::Info("Share: {}", request.file);
    records().push_back(std::move(request));
}

const std::vector<ShareRequest>& ShareSheet::shared() { return records(); }
void ShareSheet::Reset() { records().clear(); }

}  // namespace services
