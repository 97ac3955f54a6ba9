#pragma once
// The snippet-runner panel of the host's SDK: its log text widget and the widget beside it,
// found through the panel-lookup utility (0x682) once it is shown, and the runs of the snippets
// the plug-ins registered.
#include <string>
#include <vector>

#include "Boss.h"
#include "PMString.h"
#include "StandInIDs.h"

class SnpRunnable;

namespace sim {

// A runner a plug-in registered, as the panel lists it.
struct RegisteredSnippet {
    SnpRunnable* runner;
    std::string name;
    std::string description;
    std::string preconditions;
    std::string categories;
};

// What one run gave: the runner's status and the lines it logged.
struct SnipRunOutcome {
    ErrorCode status = kFailure;
    std::vector<std::string> log;
};

struct PanelLayout {
    bool textInterface = true;   // the text widget answers its text interface (0x603)
    bool valueWidget = true;     // the second widget is there
    bool valueInterface = true;  // and answers its value interface (0x60e)
};

class SnippetRunnerPanel {
public:
    SnippetRunnerPanel();
    ~SnippetRunnerPanel();
    SnippetRunnerPanel(const SnippetRunnerPanel&) = delete;
    SnippetRunnerPanel& operator=(const SnippetRunnerPanel&) = delete;

    // Showing the panel anew, hiding it, and its end take its widgets away, and with them the
    // snippet log that holds them: the next line logged makes a log on the panel shown then.
    void Show(PanelLayout layout = {});
    void Hide();

    // The runners the plug-ins registered, in the order they did. The panel alone calls them:
    // their classes belong to the plug-in module.
    std::vector<RegisteredSnippet> Registered() const;
    // The runner registered under the name, or null.
    SnpRunnable* FindRunner(const std::string& name) const;
    // Whether the runner is offered in the host's locale, and can run in the context.
    bool IsAvailable(SnpRunnable& runner) const;
    bool CanRun(SnpRunnable& runner, IPMUnknown* context) const;
    // Shows the panel when it is not, so that the snippet log attaches when it is made, runs the
    // runner in the context and gives its status and the lines it logged.
    SnipRunOutcome Run(SnpRunnable& runner, IPMUnknown* context);
    // The panel-lookup utility object.
    const BossRef& LookupUtility() const { return lookup_; }
    // The panel (uncounted), or null when it is not shown.
    Boss* Panel() const { return panel_.get(); }
    Boss* Widget(WidgetID widget) const;

    const PMString& Text() const { return text_; }
    void SetText(const PMString& text) { text_ = text; }
    int32 TextWrites() const { return textWrites_; }
    int32 FirstValue() const { return firstValue_; }
    int32 SecondValue() const { return secondValue_; }
    void SetValues(int32 first, int32 second) {
        firstValue_ = first;
        secondValue_ = second;
    }
    // Every value the second widget was given, in order.
    const std::vector<int32>& ValuesSet() const { return valuesSet_; }

private:
    friend class SnipRunTextControl;
    friend class SnipRunValueControl;
    BossRef lookup_;
    BossRef panel_;
    BossRef textWidget_;
    BossRef valueWidget_;
    PMString text_;
    int32 textWrites_ = 0;
    int32 firstValue_ = 0;
    int32 secondValue_ = 100;
    std::vector<int32> valuesSet_;
};

}  // namespace sim
