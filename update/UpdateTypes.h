#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

// Days since 1899-12-30, the fraction being the time of day.
using TDateTime = double;

enum TUpdateState : int32_t {
    usIdle, usChecking, usUpToDate, usUpdateAvailable, usDownloading,
    usVerifying, usReady, usFailed, usCancelled
};
enum TUpdatePhase : int32_t { upNone, upManifest, upArtifact };
enum TUpdateErrorKind : int32_t {
    uekNone, uekConfig, uekNetwork, uekHttp, uekManifest, uekSignature,
    uekVersion, uekChecksum, uekDisk, uekCancelled, uekInternal, uekCacheBusy
};
enum TUpdateSeverity : int32_t { usvDebug, usvInfo, usvWarning, usvError };
enum TUpdateJobKind : int32_t { ujkNone, ujkCheck, ujkDownload };

inline bool IsBusyUpdateState(TUpdateState state)
{
    return state == usChecking || state == usDownloading || state == usVerifying;
}

struct TUpdateArtifact {
    std::string PlatformKey;
    std::string Url;
    int64_t Size = 0;
    std::string Sha256;
    std::string FileName;
    std::string Kind;
};

struct TUpdateFailure {
    TUpdateErrorKind Kind = uekNone;
    std::string Message;
    std::string Detail;
    int32_t HttpStatus = 0;
    std::string Url;
    bool Retryable = false;
};

struct TUpdateCheckResult {
    bool UpdateAvailable = false;
    std::string CurrentVersion;
    std::string AvailableVersion;
    bool Mandatory = false;
    std::string Notes;
    std::string NotesUrl;
    TDateTime PublishedUtc = 0;
    TUpdateArtifact Artifact;
    TUpdateFailure Failure;
};

struct TUpdatePackage {
    std::string FileName;
    std::string Sha256;
    int64_t Size = 0;
    std::string Version;
    std::string ProductId;
    std::string Channel;
    std::string Kind;
    std::string Notes;
    std::string NotesUrl;
    bool Mandatory = false;
};

struct TUpdateProgress {
    TUpdatePhase Phase = upNone;
    int64_t BytesReceived = 0;
    int64_t BytesTotal = -1;
    int32_t Percent = -1;
    int64_t BytesPerSecond = 0;
};

struct TUpdateStats {
    int32_t CheckCount = 0;
    int32_t DownloadCount = 0;
    int64_t BytesDownloaded = 0;
    TDateTime LastCheckUtc = 0;
    TDateTime LastFailureUtc = 0;
};

struct TUpdateHeader {
    std::string Name;
    std::string Value;
};

struct TUpdateJobSnapshot {
    std::string ProductId;
    std::string Channel;
    std::string CurrentVersion;
    std::string ManifestUrl;
    std::string SignatureUrl;
    std::string PublicKeyPem;
    std::string CacheDirectory;
    int32_t ConnectTimeoutMs = 0;
    int32_t IOTimeoutMs = 0;
    int32_t ManifestTimeoutMs = 0;
    int64_t MaxArtifactBytes = 0;
    int32_t MaxManifestAgeDays = 0;
    int32_t TransportRetries = 0;
    bool AllowPrerelease = false;
    bool AllowDowngrade = false;
    bool AllowInsecureHttp = false;
    std::string PreferredKind;
    std::string ProxyHost;
    uint16_t ProxyPort = 0;
    std::string ProxyUser;
    std::string ProxyPassword;
    std::vector<TUpdateHeader> Headers;
};

inline constexpr int32_t UpdateManifestSchema = 1;
inline constexpr const char* SignaturePrefix = "AUPS1";
inline constexpr const char* SignatureAlgorithm = "ed25519";
inline constexpr int32_t DefaultConnectTimeoutMs = 15000;
inline constexpr int32_t DefaultIOTimeoutMs = 60000;
inline constexpr int32_t DefaultManifestTimeoutMs = 30000;
inline constexpr int32_t MaxManifestBytes = 262144;
inline constexpr int32_t MaxSignatureBytes = 512;
inline constexpr int32_t MaxNotesBytes = 8192;
inline constexpr int32_t MaxArtifactEntries = 32;
inline constexpr int64_t DefaultMaxArtifactBytes = 2147483648LL;
inline constexpr int32_t MaxRedirects = 5;
inline constexpr int32_t MaxTransportRetries = 3;
inline constexpr int32_t ProgressIntervalMs = 100;
inline constexpr const char* LibraryUserAgent = "Brevik-AutoUpdater/0.1";

} // namespace ordax
