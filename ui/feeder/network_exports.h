#pragma once

#include <QString>

#include <string>

#include "network_basis.h"

class QPagedPaintDevice;
class QWidget;

namespace vantrel {
struct PrintDialogMaker;
}

namespace vantrel::feeder_window {

// What the network window saves for a checked study, each the bytes
// vantrel-feeder writes for the same study file run in its folder (`name`
// the file's name, StudyName):
//   NetworkProfileSvg   --svg FILE        LayOutNetworkProfile as SVG
//   NetworkMapSvg       --map FILE        LayOutNetworkMap as SVG (only with bus coordinates)
//   NetworkReportText   the default output: AppendNetworkReport then AppendBanksReport
// The PNGs are those pictures at 2 pixels to the page unit, marked 192 dpi;
// the PDF and the print: the profile and (with bus coordinates) the map,
// each on a page of its own, then the report's text.
std::string NetworkProfileSvg(const std::string &name, const NetworkCheck &check);
std::string NetworkMapSvg(const std::string &name, const NetworkCheck &check);
std::string NetworkReportText(const std::string &name, const NetworkCheck &check);

enum class NetworkExport { ProfileSvg, ProfilePng, MapSvg, MapPng, Report, ReportPdf };

// Each written whole or not at all (SaveBytes, SaveAtomically); a failure
// raises VantrelError naming the file and leaves any file there as it was.
void SaveNetworkExport(NetworkExport kind, const QString &path, const std::string &name,
                       const NetworkCheck &check);

// Paints the PDF's pages on `device`. Returns the pages painted; raises
// VantrelError ("the pages could not be started", "page 3 could not be started").
int PaintNetworkReport(QPagedPaintDevice &device, const std::string &name, const NetworkCheck &check);

// The export's file beside the study (or the script, before it is saved):
//   ("/a/peak.feeder.json", MapSvg) -> "/a/peak-map.svg";  ("/a/ieee13.dss", Report) -> "/a/ieee13.txt"
QString SuggestedNetworkExportPath(const QString &studyOrScript, NetworkExport kind);

// Whether the export can be made of the check: the map needs the buses' coordinates.
bool CanExport(NetworkExport kind, const NetworkCheck &check);

}  // namespace vantrel::feeder_window
