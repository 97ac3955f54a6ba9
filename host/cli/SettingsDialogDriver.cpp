#include "SettingsDialogDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cli {
namespace {
constexpr ActionID kSettingsAction = 0x193004;

struct Key {
    const char* name;
    WidgetID widget;
    bool isSwitch;
};
constexpr Key kKeys[] = {{"resolution", 0x193007, false},
                         {"embed", 0x193008, true},
                         {"pdf", 0x193009, true},
                         {"text", 0x19300A, true}};

// The number the text spells, or nothing when it is not a number as a whole.
std::optional<double> TypedNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0') return std::nullopt;
    return number;
}

// What the plug-in renders at for a stored resolution, as its README states: a value that is not a
// positive number at 72 dpi, the rest kept within 1 to 2400 dpi. The command's tests hold this to
// the width of the pages the plug-in really renders.
double RenderedResolution(double stored) {
    if (!std::isfinite(stored) || stored <= 0) return 72.0;
    return std::clamp(stored, 1.0, 2400.0);
}

// What the user should know when the plug-in will not render at the resolution typed: the text is
// stored as typed, the plug-in reads it as the host's string does and renders within its range.
std::optional<std::string> ResolutionNote(const std::string& typed) {
    const std::optional<double> number = TypedNumber(typed);
    const double rendered = RenderedResolution(PMString(typed.c_str()).GetAsDouble());
    if (number && *number == rendered) return std::nullopt;
    PMString renderedText;
    renderedText.AppendNumber(rendered);
    return "resolution '" + typed + "' " +
           (number ? "is stored as typed" : "is not a number: it is stored as typed") +
           ", and the plug-in renders at " + renderedText.GetUTF8String() + " dpi";
}

std::string ShownValue(const sim::Dialog& dialog, const sim::WidgetDeclaration& widget) {
    if (widget.kind == sim::WidgetDeclaration::Kind::kText) {
        return dialog.Text(widget.id).GetUTF8String();
    }
    switch (dialog.State(widget.id)) {
        case ITriStateControlData::kSelected:
            return "on";
        case ITriStateControlData::kMixed:
            return "mixed";
        default:
            return "off";
    }
}
}  // namespace

std::optional<SettingChange> ParseSettingChange(const std::string& text, std::string& error) {
    const size_t equals = text.find('=');
    const std::string key = text.substr(0, equals);
    for (const Key& known : kKeys) {
        if (key != known.name) continue;
        if (equals == std::string::npos) break;
        const std::string value = text.substr(equals + 1);
        if (known.isSwitch && value != "true" && value != "false") {
            error = "--set " + key + " takes true or false, not '" + value + "'";
            return std::nullopt;
        }
        return SettingChange{known.widget, key, value};
    }
    error =
        "--set takes resolution=NUMBER, embed=true|false, pdf=true|false or text=true|false, "
        "not '" +
        text + "'";
    return std::nullopt;
}

SettingsDialogResult ChangeSettingsThroughDialog(sim::Host& host,
                                                 const std::vector<SettingChange>& changes) {
    SettingsDialogResult result;
    host.UI().Actions().Invoke(kSettingsAction);
    sim::Dialog* dialog = host.UI().Dialogs().FrontDialog();
    if (!dialog) return result;
    result.opened = true;
    for (const sim::WidgetDeclaration& widget : dialog->Declaration().widgets) {
        result.shown.push_back({widget.label, ShownValue(*dialog, widget)});
    }
    for (const SettingChange& change : changes) {
        if (change.key == "resolution") {
            dialog->Type(change.widget, PMString(change.value.c_str()));
            if (auto note = ResolutionNote(change.value)) result.notes.push_back(*note);
        } else {
            dialog->Click(change.widget, change.value == "true"
                                             ? ITriStateControlData::kSelected
                                             : ITriStateControlData::kUnselected);
        }
    }
    dialog->Confirm();
    return result;
}

}  // namespace cli
