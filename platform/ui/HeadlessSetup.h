#pragma once
// Setup dialogs without a window: they return the choices they were given when made (a batch
// run's command line), or the request's preselection (preselected printer, copies 1, all pages;
// entry 0 of the formats with the request's file name) when they were given none. Made with
// accept = false they answer Cancel.

#include "platform/ui/PrintSetup.h"

#include <optional>

namespace klv {

class THeadlessPrintSetup : public IPrintSetup {
public:
    explicit THeadlessPrintSetup(std::optional<TPrintSetupChoices> choices = std::nullopt,
                                 bool accept = true);
    bool Execute(const TPrintSetupRequest& request, TPrintSetupChoices& choices) override;

private:
    std::optional<TPrintSetupChoices> FChoices;
    bool FAccept;
};

class THeadlessExportSetup : public IExportSetup {
public:
    explicit THeadlessExportSetup(std::optional<TExportSetupChoices> choices = std::nullopt,
                                  bool accept = true);
    // EConvertError when the given format index is not one of the request's formats.
    bool Execute(const TExportSetupRequest& request, TExportSetupChoices& choices) override;

private:
    std::optional<TExportSetupChoices> FChoices;
    bool FAccept;
};

}  // namespace klv
