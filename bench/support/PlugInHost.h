#pragma once
// The benchmarks' host: the plug-in installed and started, embedding the preview with its text and
// without a PDF.
#include <stdexcept>
#include <string>

#include "Host.h"
#include "common/Settings.h"
#include "shell/PlugIn.h"

namespace bench_support {

inline void StartWithPlugIn(sim::Host& host) {
    std::string error;
    if (!host.InstallPlugIn(&ThePlugIn(), SOURCE_DIR "/resources", error)) {
        throw std::runtime_error(error);
    }
    host.Start();
    EmbedPreviewFlag = 1;
    IncludeTextFlag = 1;
    IncludePDFFlag = 0;
}

}  // namespace bench_support
