/*
 * Declares the set-PDF-export-settings command's class ID and the interface that carries its data.
 * A caller fills in export settings one at a time through int32 setters, one setter for each
 * setting.
 */
#pragma once
#include "IPMUnknown.h"

// The command's class ID has the same value, 0x2507, as the data interface's ID below, so one
// number names both.
inline constexpr ClassID kSetPDFExportPrefsCmdBoss = 0x2507;

// The settings a PDF export runs with; the data of the set-PDF-export-settings command.
class HOSTSDK_API IPDFExportPrefs : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x2507;
    // Every setter takes a plain int32, and nothing here gives the ranges or units of the values.
    virtual void SetPageRangeMode(int32 value) = 0;
    virtual void SetCompatibilityLevel(int32 value) = 0;
    virtual void SetTaggedPDF(int32 value) = 0;
    virtual void SetColorImageResolution(int32 value) = 0;
    virtual void SetGrayImageResolution(int32 value) = 0;
    virtual void SetMonoImageResolution(int32 value) = 0;
    virtual void SetThumbnailResolution(int32 value) = 0;
    virtual void SetColorImageCompression(int32 value) = 0;
    virtual void SetGrayImageCompression(int32 value) = 0;
    virtual void SetMonoImageCompression(int32 value) = 0;
    virtual void SetColorDownsampleResolution(int32 value) = 0;
    virtual void SetColorDownsampleThreshold(int32 value) = 0;
    virtual void SetGrayDownsampleResolution(int32 value) = 0;
    virtual void SetGrayDownsampleThreshold(int32 value) = 0;
    virtual void SetMonoDownsampleResolution(int32 value) = 0;
    virtual void SetMonoDownsampleThreshold(int32 value) = 0;
    virtual void SetCropImagesToFrames(int32 value) = 0;
};
