/*
 * Renders findings as text for the console.
 */
#include "cli/FindingText.h"

#include "cli/ConsoleText.h"

namespace gh::cli {

const char* SeverityName(Finding::Severity severity) {
    return severity == Finding::Severity::Error ? "error" : "warning";
}

std::string CompilerForm(const Finding& finding) {
    std::string text = ToUtf8(finding.file) + ':';
    if (finding.line != 0) {
        text += std::to_string(finding.line) + ':';
    }
    return text + ' ' + SeverityName(finding.severity) + ": " + ToUtf8(finding.message);
}

}  // namespace gh::cli
