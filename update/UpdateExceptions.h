#pragma once

#include "update/AppError.h"
#include "update/UpdateTypes.h"

namespace ordax {

// Whether an error of this kind is worth another try by default.
bool DefaultRetryable(TUpdateErrorKind kind);

class EUpdateError : public EAppError {
public:
    EUpdateError(TUpdateErrorKind kind, const std::string& message);

    TUpdateErrorKind Kind;
    int32_t HttpStatus = 0;
    std::string Url;
    bool Retryable;
};

template <TUpdateErrorKind FixedKind>
class EUpdateErrorOf : public EUpdateError {
public:
    explicit EUpdateErrorOf(const std::string& message) : EUpdateError(FixedKind, message) {}
};

using EUpdateConfigError = EUpdateErrorOf<uekConfig>;
using EUpdateNetworkError = EUpdateErrorOf<uekNetwork>;
using EUpdateHttpError = EUpdateErrorOf<uekHttp>;
using EUpdateManifestError = EUpdateErrorOf<uekManifest>;
using EUpdateSignatureError = EUpdateErrorOf<uekSignature>;
using EUpdateVersionError = EUpdateErrorOf<uekVersion>;
using EUpdateChecksumError = EUpdateErrorOf<uekChecksum>;
using EUpdateDiskError = EUpdateErrorOf<uekDisk>;
using EUpdateCancelled = EUpdateErrorOf<uekCancelled>;
using EUpdateInternalError = EUpdateErrorOf<uekInternal>;
using EUpdateCacheBusy = EUpdateErrorOf<uekCacheBusy>;

// The failure record a worker reports for a raised error (Detail stays empty).
TUpdateFailure FailureFromError(const EUpdateError& error);

} // namespace ordax
