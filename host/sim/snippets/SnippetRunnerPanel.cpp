/*
 * Models the snippet-runner panel: a panel object and up to two widgets created on Show, whose
 * interfaces read and write the panel's own text, values and counters. The panel-lookup utility
 * lives as long as the panel and finds the panel only while it is shown. Runners come from the
 * global runner registry, and Run executes one and recovers the lines it logged by taking the text
 * added to the global snippet log. Show, Hide and destruction delete that log when it holds this
 * panel's text widget.
 */
#include "snippets/SnippetRunnerPanel.h"

#include "FaultInjection.h"
#include "IControlData.h"
#include "IPanelControlData.h"
#include "ISnipRunParameterUtilities.h"
#include "IValueControlData.h"
#include "InterfacePtr.h"
#include "SnipRunLog.h"
#include "SnipRunManager.h"
#include "SnpRunnable.h"

namespace sim {

// Defined outside the unnamed namespace because the panel names it as a friend, which lets it
// write the panel's private text and write counter.
class SnipRunTextControl final : public HostImpl<ITextControlData> {
public:
    SnipRunTextControl(Boss& boss, SnippetRunnerPanel& panel) : HostImpl(boss), panel_(panel) {}
    void SetString(const PMString& text, bool16, bool16, bool16) override {
        if (hostsdk::HostCallFails("ITextControlData::SetString")) return;
        panel_.text_ = text;
        // Counts every write that goes through, including ones that repeat the same text.
        ++panel_.textWrites_;
    }
    PMString GetString() override {
        if (hostsdk::HostCallFails("ITextControlData::GetString")) return PMString();
        return panel_.text_;
    }

private:
    SnippetRunnerPanel& panel_;
};

// Also a friend: it reads the values set with SetValues (0 and 100 by default) and records every
// value written, in order.
class SnipRunValueControl final : public HostImpl<IValueControlData> {
public:
    SnipRunValueControl(Boss& boss, SnippetRunnerPanel& panel) : HostImpl(boss), panel_(panel) {}
    void SetValue(int32 value, bool16, bool16) override {
        if (hostsdk::HostCallFails("IValueControlData::SetValue")) return;
        panel_.valuesSet_.push_back(value);
    }
    int32 GetFirstValue() override {
        if (hostsdk::HostCallFails("IValueControlData::GetFirstValue")) return 0;
        return panel_.firstValue_;
    }
    int32 GetSecondValue() override {
        if (hostsdk::HostCallFails("IValueControlData::GetSecondValue")) return 0;
        return panel_.secondValue_;
    }

private:
    SnippetRunnerPanel& panel_;
};

namespace {

class SnipRunWidgetView final : public HostImpl<IControlView> {
public:
    SnipRunWidgetView(Boss& boss, WidgetID widget) : HostImpl(boss), widget_(widget) {}
    WidgetID GetWidgetID() override { return widget_; }

private:
    WidgetID widget_;
};

class PanelControlData final : public HostImpl<IPanelControlData> {
public:
    PanelControlData(Boss& boss, const SnippetRunnerPanel& panel) : HostImpl(boss), panel_(panel) {}
    int32 Length() override {
        if (hostsdk::HostCallFails("IPanelControlData::Length")) return 0;
        // While the panel is shown the text widget always exists, so the count is 1 or 2; when the
        // panel is hidden, Widget gives null and the count is 1.
        return panel_.Widget(kSnipRunLogScrollWidgetID) ? 2 : 1;
    }
    IControlView* GetWidget(int32 index) override {
        if (hostsdk::HostCallFails("IPanelControlData::GetWidget")) return nullptr;
        // Index 0 is the text widget; every other index maps to the second widget, which may be
        // absent.
        return View(index == 0 ? kSnipRunLogTextWidgetID : kSnipRunLogScrollWidgetID);
    }
    IControlView* FindWidget(WidgetID widget, int32) override {
        if (hostsdk::HostCallFails("IPanelControlData::FindWidget")) return nullptr;
        return View(widget);
    }

private:
    IControlView* View(WidgetID widget) const {
        Boss* found = panel_.Widget(widget);
        // Null when the panel is hidden, when the widget is absent, or when the widget lacks a
        // view.
        return found ? found->Find<IControlView>() : nullptr;
    }
    const SnippetRunnerPanel& panel_;
};

class PanelLookup final : public HostImpl<IPanelLookupUtils> {
public:
    PanelLookup(Boss& boss, const SnippetRunnerPanel& panel) : HostImpl(boss), panel_(panel) {}
    IPanelControlData* QueryPanelByWidgetID(WidgetID widget) override {
        if (hostsdk::HostCallFails("IPanelLookupUtils::QueryPanelByWidgetID")) return nullptr;
        // Only the panel's own widget ID finds it, and only while it is shown; any other ID gives
        // null.
        Boss* panel = widget == kSnipRunPanelWidgetID ? panel_.Panel() : nullptr;
        return InterfacePtr<IPanelControlData>::Share(panel ? panel->Find<IPanelControlData>()
                                                            : nullptr)
            .forget();
    }

private:
    const SnippetRunnerPanel& panel_;
};

}  // namespace

SnippetRunnerPanel::SnippetRunnerPanel()
    : lookup_(Boss::Create("panel-lookup utility", kPanelLookupUtilsBoss)) {
    lookup_->Add<PanelLookup>(IPanelLookupUtils::kDefaultIID, *this);
}

// Hiding on destruction deletes a log bound to this panel's text widget before the widgets go.
SnippetRunnerPanel::~SnippetRunnerPanel() { Hide(); }

void SnippetRunnerPanel::Show(PanelLayout layout) {
    // Hiding first deletes any log bound to the previous text widget, since Show replaces those
    // widgets.
    Hide();
    panel_ = BossRef(Boss::Create("snippet-runner panel", kSnipRunPanelBoss));
    panel_->Add<PanelControlData>(IPanelControlData::kDefaultIID, *this);
    textWidget_ = BossRef(Boss::Create("snippet log text widget", kSnipRunWidgetBoss));
    textWidget_->Add<SnipRunWidgetView>(IControlView::kDefaultIID, kSnipRunLogTextWidgetID);
    // The widget always gets its view, so lookups find it even when its text interface is left
    // out.
    if (layout.textInterface) {
        textWidget_->Add<SnipRunTextControl>(ITextControlData::kDefaultIID, *this);
    }
    valueWidget_ = BossRef();
    if (layout.valueWidget) {
        valueWidget_ = BossRef(Boss::Create("snippet log second widget", kSnipRunWidgetBoss));
        valueWidget_->Add<SnipRunWidgetView>(IControlView::kDefaultIID, kSnipRunLogScrollWidgetID);
        if (layout.valueInterface) {
            valueWidget_->Add<SnipRunValueControl>(IValueControlData::kDefaultIID, *this);
        }
    }
}

void SnippetRunnerPanel::Hide() {
    // A log made on another panel, or on none, holds none of these widgets and stays.
    ITextControlData* text = textWidget_ ? textWidget_->Find<ITextControlData>() : nullptr;
    // The match is on the text interface, so a panel shown without that interface never deletes
    // the log here.
    if (text && TheSnipRunLog && TheSnipRunLog->TextControl() == text) {
        delete TheSnipRunLog;
        TheSnipRunLog = nullptr;
    }
    // The widgets are released only after the log check, which needs the text widget to still be
    // held.
    panel_ = BossRef();
    textWidget_ = BossRef();
    valueWidget_ = BossRef();
}

std::vector<RegisteredSnippet> SnippetRunnerPanel::Registered() const {
    std::vector<RegisteredSnippet> registered;
    SnipRunManager* registry = TheSnipRunManager;
    // With no registry the list is empty, and null runners are skipped.
    for (int32 i = 0; registry && i < registry->GetRunnableCount(); ++i) {
        SnpRunnable* runner = registry->GetNthRunnable(i);
        if (!runner) continue;
        registered.push_back(RegisteredSnippet{runner, runner->GetName(), runner->GetDescription(),
                                               runner->GetPreconditions(),
                                               runner->GetCategories()});
    }
    return registered;
}

SnpRunnable* SnippetRunnerPanel::FindRunner(const std::string& name) const {
    SnipRunManager* registry = TheSnipRunManager;
    for (int32 i = 0; registry && i < registry->GetRunnableCount(); ++i) {
        // Exact, case-sensitive comparison of the UTF-8 name; the first match wins.
        if (registry->GetNthRunnableName(i).GetUTF8String() == name) {
            return registry->GetNthRunnable(i);
        }
    }
    return nullptr;
}

bool SnippetRunnerPanel::IsAvailable(SnpRunnable& runner) const {
    return runner.IsAvailable() != 0;
}

bool SnippetRunnerPanel::CanRun(SnpRunnable& runner, IPMUnknown* context) const {
    return runner.CanRun(context) != 0;
}

SnipRunOutcome SnippetRunnerPanel::Run(SnpRunnable& runner, IPMUnknown* context) {
    // Shown before the run so that a log the runner creates attaches to this panel's widget.
    if (!panel_) Show();
    // A log made during the run starts from the text the widget shows.
    const int32 before =
        TheSnipRunLog ? TheSnipRunLog->GetLogText().CharCount() : text_.CharCount();
    SnipRunOutcome outcome;
    outcome.status = runner.Run(context);
    // If there is still no log after the run, nothing was logged and the outcome has no lines.
    if (!TheSnipRunLog) return outcome;
    const std::u16string& units = TheSnipRunLog->GetLogText().Units();
    PMString added;
    // If the log did not grow past the offset, nothing counts as added.
    if (static_cast<size_t>(before) < units.size()) {
        added.SetXString(units.data() + before, static_cast<int32>(units.size()) - before);
    }
    std::string text = added.GetUTF8String();
    // Only lines ended by a newline are kept: "a\nb\nc" yields "a" and "b".
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        outcome.log.push_back(text.substr(start, end - start));
    }
    return outcome;
}

Boss* SnippetRunnerPanel::Widget(WidgetID widget) const {
    // A hidden panel reports no widgets.
    if (!panel_) return nullptr;
    if (widget == kSnipRunLogTextWidgetID) return textWidget_.get();
    if (widget == kSnipRunLogScrollWidgetID) return valueWidget_.get();
    return nullptr;
}

}  // namespace sim
