#pragma once
// The snippets' log: the lines go to the snippet-runner panel's log, when the panel was there
// when the log was made. Declared with the host's SDK and kept in the host library, so that the
// panel reads the lines a plug-in logged; the plug-in compiles its implementation (snippets/).
#include "IControlData.h"
#include "IValueControlData.h"
#include "InterfacePtr.h"
#include "K2Memory.h"

class SnipRunLog : public K2Allocated {
public:
    SnipRunLog(const WidgetID& panelWidget, const WidgetID& textWidget,
               const WidgetID& secondWidget);
    virtual ~SnipRunLog() = default;
    SnipRunLog(const SnipRunLog&) = delete;
    SnipRunLog& operator=(const SnipRunLog&) = delete;

    // 1 once both widgets' controls are held.
    bool16 Attach();
    // Appends the message as one line, carriage returns made line feeds.
    void Log(const PMString& message);
    const PMString& GetLogText() const { return fLogText; }
    // The text widget's control it holds (not counted), or null: it tells whose panel's log it is.
    ITextControlData* TextControl() const { return fTextControl.get(); }

private:
    InterfacePtr<ITextControlData> fTextControl;
    InterfacePtr<IValueControlData> fSecondControl;
    PMString fLogText;
    WidgetID fTextWidget;
    WidgetID fPanelWidget;
    WidgetID fSecondWidget;
    bool16 fAttached = 0;
};

// Null until the first message.
HOSTSDK_API extern SnipRunLog* TheSnipRunLog;

// Formats like printf (at most 2046 characters) and logs the line.
void LogSnippetMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DeleteSnipRunLog();
