#pragma once

#include "app/DialogHost.h"

#include <string>
#include <vector>

namespace brixa::testing {

// Records which dialogs were opened; each closes with `answer` (OK when true).
class FakeDialogHost : public app::DialogHost {
public:
    bool runAboutBox() override { return record("About"); }

    std::vector<std::string> opened;
    bool answer = true;

private:
    bool record(const char* name) {
        opened.push_back(name);
        return answer;
    }
};

} // namespace brixa::testing
