// An engine on a manual clock with the user-function library registered, and a panel to evaluate as.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ManualEngine.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc::test {

struct SeenByWindow : EngineObserver {
    std::vector<std::string> messages;
    std::vector<AfterTick> afterTicks;
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void afterTick(AfterTick request) override { afterTicks.push_back(request); }
};

struct LibraryFixture : ::testing::Test, veltmark::test::ManualEngine {
    LibraryFixture() {
        engine.setObserver(&window);
        uf.RegisterFormulaLibrary();
    }
    ~LibraryFixture() override { engine.setObserver(nullptr); }

    // Slot n runs the text as the editor would store it.
    void slot(int n, const std::string& text) {
        const int handle = uf.parser.ucParse("fnEval(" + text + ")");
        ASSERT_NE(handle, 0) << text << ": " << uf.parser.GetParserErrorText();
        uf.SlotExpr[static_cast<std::size_t>(n)] = handle;
    }

    // The text evaluated in slot 1 for the panel.
    double eval(const std::string& text, UFType type = UFType::UC1, int index = 0) {
        slot(1, text);
        return uf.evaluateFor(type, index, 1);
    }

    ResultRequests& requests(UFType type = UFType::UC1, int index = 0) {
        return uf.Results[static_cast<std::size_t>(static_cast<int>(type) * kUFInstances + index)];
    }

    SeenByWindow window;
    UserFunctions& uf = engine.state<UserFunctions>();
};

}  // namespace veltmark::userfunc::test
