// The system share sheet's stand-in: a share request is recorded (file, text and
// subject) and logged as "Share: <file>". The desktop has no share sheet, so nothing
// opens; the picture stays in the data folder.
#pragma once

#include <string>
#include <vector>

namespace services {

struct ShareRequest {
    std::string file;
    std::string text;
    std::string subject;
};

class ShareSheet {
public:
    static void Share(ShareRequest request);
    static const std::vector<ShareRequest>& shared();
    static void Reset();
};

}  // namespace services
