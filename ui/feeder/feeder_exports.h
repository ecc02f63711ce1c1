#pragma once

#include <QString>

#include "good_check_view.h"
#include "report_pages.h"

namespace vantrel::feeder_window {

// What the feeder window saves for a checked feeder, each the bytes the
// feeder's writers give, so a file is the one vantrel-feeder writes:
//   SaveProfileSvg  FeederProfileSvg, as --svg writes it
//   SaveProfilePng  the same picture on its default 980 x 600 page at 2
//                   pixels to the page unit (1960 x 1200), marked 192 dpi
//   SaveDssScript   FeederDssScript, as --dss writes it
//   SaveReport      AppendFeederReport, the default output
//   SaveReportPdf   the printed report (PrintReport: the record of the settings
//                   and the profile on page 1, the report after), on the
//                   locale's paper (Letter where it measures in US inches, else A4)
// Each file is written whole or not at all (SaveAtomically: a temporary
// file beside the target, flushed, checked and renamed into place). A
// failure raises VantrelError naming the file and the reason, and leaves any
// file already there as it was:
//   a read-only folder
//     -> "Could not save /home/ann/profile.svg: Permission denied. Nothing there was changed."
//   a full disk
//     -> "Could not save /home/ann/profile.svg: No space left on device. Nothing there was changed."
void SaveProfileSvg(const QString &path, const GoodCheckView &feeder);
void SaveProfilePng(const QString &path, const GoodCheckView &feeder);
void SaveDssScript(const QString &path, const GoodCheckView &feeder);
void SaveReport(const QString &path, const GoodCheckView &feeder);
void SaveReportPdf(const QString &path, const ReportContent &content);

enum class ExportKind { ProfileSvg, ProfilePng, DssScript, Report, ReportPdf };

// The file an export suggests: beside the feeder file, its name without
// ".feeder.json" or its last extension, with the export's:
//   ("/work/a/two-section-wye.feeder.json", ProfileSvg) -> "/work/a/two-section-wye.svg"
//   ("/work/a/two-section-wye.json", ReportPdf)         -> "/work/a/two-section-wye.pdf"
//   ("/work/a/main.st.json", Report)                    -> "/work/a/main.st.txt"
//   ("", DssScript) (a feeder not yet saved)            -> "Untitled.dss"
QString SuggestedExportPath(const QString &feederPath, ExportKind kind);

}  // namespace vantrel::feeder_window
