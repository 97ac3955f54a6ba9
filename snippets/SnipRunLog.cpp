/*
 * Collects the snippets' log messages for the text widget on the snippet panel. The log attaches
 * to the panel's text and value widgets, reads the text already shown, and then appends each
 * message to its own copy. LogSnippetMessage formats a message and creates the log on its first
 * use; DeleteSnipRunLog frees it.
 */
#include "SnipRunLog.h"

#include <cstdarg>
#include <cstdio>

#include "IPanelControlData.h"
#include "ISnipRunParameterUtilities.h"
#include "UtilsBoss.h"

namespace {
constexpr std::size_t kMessageBufferSize = 2047;
// One shared buffer holds each formatted message before it becomes a string.
char MessageBuffer[kMessageBufferSize];
constexpr int32 kWidgetSearchDepth = 9999;
}  // namespace

SnipRunLog::SnipRunLog(const WidgetID& panelWidget, const WidgetID& textWidget,
                       const WidgetID& secondWidget)
    : fTextWidget(textWidget), fPanelWidget(panelWidget), fSecondWidget(secondWidget) {
    // Without the panel and both widgets, the log keeps no text, and Log later ignores messages.
    if (!Attach()) return;
    fLogText = fTextControl->GetString();
    Attach();
    // The value widget is set to its first value before the text is written and to its second
    // value after it.
    if (fSecondControl) fSecondControl->SetValue(fSecondControl->GetFirstValue(), 1, 1);
    fTextControl->SetString(fLogText, 1, 1, 1);
    if (fSecondControl) fSecondControl->SetValue(fSecondControl->GetSecondValue(), 1, 1);
}

bool16 SnipRunLog::Attach() {
    // Once attached, the widgets found before are kept and no new lookup is made.
    if (fAttached) return 1;
    InterfacePtr<IPanelControlData> panel;
    {
        InterfacePtr<IPanelLookupUtils> lookup(
            static_cast<IPanelLookupUtils*>(UtilsBoss::QueryUtils(IPanelLookupUtils::kDefaultIID)));
        if (lookup) panel.reset(lookup->QueryPanelByWidgetID(fPanelWidget));
    }
    if (!panel) return 0;
    InterfacePtr<ITextControlData> text(panel->FindWidget(fTextWidget, kWidgetSearchDepth),
                                        UseDefaultIID());
    if (!text) return 0;
    fTextControl = text;
    InterfacePtr<IValueControlData> second(panel->FindWidget(fSecondWidget, kWidgetSearchDepth),
                                           UseDefaultIID());
    if (!second) return 0;
    fSecondControl = second;
    fAttached = 1;
    return 1;
}

void SnipRunLog::Log(const PMString& message) {
    if (!fTextControl) return;
    PMString line(message);
    for (int32 i = 0; i < line.CharCount(); ++i) {
        // Carriage returns become line feeds, so every message uses one line ending and ends with
        // a line feed.
        if (line[i] == u'\r') line.SetChar(i, u'\n');
    }
    line.Append("\n");
    fLogText.Append(line);
    fLogText.SetTranslatable(0);
}

void LogSnippetMessage(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf stops at the buffer's size, so a longer message is cut to 2046 characters plus its
    // terminator.
    std::vsnprintf(MessageBuffer, kMessageBufferSize, format, arguments);
    va_end(arguments);
    PMString message;
    message.SetCString(MessageBuffer, -1);
    if (!TheSnipRunLog) {
        TheSnipRunLog = new SnipRunLog(kSnipRunPanelWidgetID, kSnipRunLogTextWidgetID,
                                       kSnipRunLogScrollWidgetID);
    }
    TheSnipRunLog->Log(message);
}

void DeleteSnipRunLog() {
    if (!TheSnipRunLog) return;
    delete TheSnipRunLog;
    TheSnipRunLog = nullptr;
}
