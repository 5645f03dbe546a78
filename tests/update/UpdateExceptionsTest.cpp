#include "update/UpdateExceptions.h"

#include <gtest/gtest.h>

using namespace ordax;

TEST(UpdateExceptions, NewErrorsCarryTheirKindAndDefaults)
{
    EUpdateDiskError disk("The update cache folder cannot be written.");
    EXPECT_EQ(disk.Kind, uekDisk);
    EXPECT_EQ(disk.HttpStatus, 0);
    EXPECT_TRUE(disk.Url.empty());
    EXPECT_TRUE(disk.Retryable);
    EXPECT_STREQ(disk.what(), "The update cache folder cannot be written.");

    EUpdateHttpError http("The server answered 404.");
    EXPECT_EQ(http.Kind, uekHttp);
    EXPECT_FALSE(http.Retryable);
}

TEST(UpdateExceptions, DefaultRetryableFollowsTheKind)
{
    const bool expected[] = {false, false, true, false, false, false, false, true, true, false, false, true};
    for (int kind = uekNone; kind <= uekCacheBusy; ++kind)
        EXPECT_EQ(DefaultRetryable(TUpdateErrorKind(kind)), expected[kind]) << "kind " << kind;
    EXPECT_THROW(DefaultRetryable(TUpdateErrorKind(12)), EAppError);
    EXPECT_THROW(DefaultRetryable(TUpdateErrorKind(-1)), EAppError);
}

TEST(UpdateExceptions, FailureCopiesTheRaisersFields)
{
    EUpdateHttpError error("The server refused the download.");
    error.HttpStatus = 503;
    error.Url = "https://example.invalid/a.zip";
    error.Retryable = true;
    const TUpdateFailure failure = FailureFromError(error);
    EXPECT_EQ(failure.Kind, uekHttp);
    EXPECT_EQ(failure.Message, "The server refused the download.");
    EXPECT_TRUE(failure.Detail.empty());
    EXPECT_EQ(failure.HttpStatus, 503);
    EXPECT_EQ(failure.Url, "https://example.invalid/a.zip");
    EXPECT_TRUE(failure.Retryable);
}
