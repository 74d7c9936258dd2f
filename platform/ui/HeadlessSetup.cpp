/*
 * Both Execute methods test for Cancel before they touch the output, and on OK they replace the
 * caller's choices as a whole, so no field of the old value survives.
 */
#include "platform/ui/HeadlessSetup.h"

#include "platform/core/Exception.h"

namespace klv {

THeadlessPrintSetup::THeadlessPrintSetup(std::optional<TPrintSetupChoices> choices, bool accept)
    : FChoices(std::move(choices)), FAccept(accept) {}

bool THeadlessPrintSetup::Execute(const TPrintSetupRequest& request, TPrintSetupChoices& choices) {
    if (!FAccept) return false;
    if (FChoices) {
        choices = *FChoices;
    } else {
        choices = TPrintSetupChoices();
        choices.PrinterIndex = request.PrinterIndex;
    }
    return true;
}

THeadlessExportSetup::THeadlessExportSetup(std::optional<TExportSetupChoices> choices, bool accept)
    : FChoices(std::move(choices)), FAccept(accept) {}

bool THeadlessExportSetup::Execute(const TExportSetupRequest& request,
                                   TExportSetupChoices& choices) {
    if (!FAccept) return false;
    // The result is built aside and handed over after the format check, so an exception leaves the
    // caller's choices unchanged. The check covers the default entry 0 too: a request with no
    // formats raises.
    TExportSetupChoices result;
    if (FChoices) {
        result = *FChoices;
    } else {
        result.FileName = request.FileName;
    }
    if (result.FormatIndex < 0 || size_t(result.FormatIndex) >= request.Formats.size())
        throw EConvertError(QStringLiteral("Export format %1 is not offered (%2 formats).")
                                .arg(result.FormatIndex)
                                .arg(request.Formats.size()));
    choices = std::move(result);
    return true;
}

}  // namespace klv
