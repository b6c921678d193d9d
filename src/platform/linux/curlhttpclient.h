#pragma once

#include "platform/httpclient.h"

namespace qv {

// HTTP(S) over libcurl. Each request gets its own handle, so one client may
// serve several threads at once. Only http and https are spoken, also on
// redirects, which are followed the way the platform's URL loader follows them.
class CurlHttpClient : public HttpClient {
public:
    static constexpr long kMaxRedirects = 16;

    CurlHttpClient();

    HttpResponse send(const HttpRequest &request) override;
};

} // namespace qv
