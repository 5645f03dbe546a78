#include "update/UpdateExceptions.h"

namespace ordax {

bool DefaultRetryable(TUpdateErrorKind kind)
{
    switch (kind) {
    case uekNone: case uekConfig: case uekHttp: case uekManifest: case uekSignature:
    case uekVersion: case uekCancelled: case uekInternal:
        return false;
    case uekNetwork: case uekChecksum: case uekDisk: case uekCacheBusy:
        return true;
    }
    throw EAppError("Unknown update error kind.");
}

EUpdateError::EUpdateError(TUpdateErrorKind kind, const std::string& message)
    : EAppError(message), Kind(kind), Retryable(DefaultRetryable(kind))
{
}

TUpdateFailure FailureFromError(const EUpdateError& error)
{
    TUpdateFailure failure;
    failure.Kind = error.Kind;
    failure.Message = error.what();
    failure.HttpStatus = error.HttpStatus;
    failure.Url = error.Url;
    failure.Retryable = error.Retryable;
    return failure;
}

} // namespace ordax
