#include "platform/linux/curlhttpclient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace qv {

namespace {

struct EasyDeleter {
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM *multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

// The decoded body, up to its limit.
struct BodySink {
    QByteArray &body;
    const qsizetype limit;
    bool overLimit = false;
};

size_t appendBody(char *data, size_t size, size_t count, void *target)
{
    auto *sink = static_cast<BodySink *>(target);
    const qsizetype bytes = static_cast<qsizetype>(size * count);
    if (bytes > sink->limit - sink->body.size()) {
        // Anything but the full count makes curl end the transfer.
        sink->overLimit = true;
        return 0;
    }
    sink->body.append(data, bytes);
    return size * count;
}

// Keeps only the headers of the last response: a redirect or an interim
// response starts a new status line.
size_t collectHeader(char *data, size_t size, size_t count, void *target)
{
    auto *headers = static_cast<HttpHeaders *>(target);
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        headers->clear();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        headers->append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return size * count;
}

bool isSupportedScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

void setMethod(CURL *easy, const HttpRequest &request)
{
    const QByteArray method = request.method.toUpper();
    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        return;
    }
    // POST by CURLOPT_POST so that 301/302/303 turn it into a GET, as browsers
    // and the platform loader do; any other method is sent as it is.
    if (method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.constData());
    }
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.constData());
}

using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

HeaderList headerList(const HttpHeaders &headers)
{
    // An empty Expect keeps curl from waiting for "100 Continue" before a body.
    HeaderList list(curl_slist_append(nullptr, "Expect:"));
    for (const auto &[name, value] : headers) {
        // A line break would let a value smuggle in headers of its own.
        const bool breaksLine = name.contains('\r') || name.contains('\n') || value.contains('\r') || value.contains('\n');
        if (!list || breaksLine || !curl_slist_append(list.get(), QByteArray(name + ": " + value).constData())) {
            return nullptr;
        }
    }
    return list;
}

} // namespace

CurlHttpClient::CurlHttpClient()
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpClient::send(const HttpRequest &request)
{
    HttpResponse response;
    if (!request.url.isValid() || !isSupportedScheme(request.url)) {
        response.error = QStringLiteral("unsupported URL: only http and https are allowed");
        return response;
    }
    if (request.stop.stop_requested()) {
        response.error = QStringLiteral("cancelled");
        return response;
    }

    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        response.error = QStringLiteral("could not create an HTTP handle");
        return response;
    }

    const QByteArray url = request.url.toEncoded();
    const long timeoutMs = static_cast<long>(std::max<std::chrono::milliseconds::rep>(request.timeout.count(), 1));
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL *handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Every encoding curl can decode, as a platform loader offers them.
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
    BodySink sink{response.body, std::max<qsizetype>(request.maxBodyBytes, 0)};
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &response.headers);
    setMethod(handle, request);

    const auto headers = headerList(request.headers);
    if (!headers) {
        response.error = QStringLiteral("invalid request headers");
        return response;
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

    curl_multi_add_handle(multi.get(), handle);
    CURLcode result = CURLE_OK;
    bool cancelled = false;
    {
        // The multi interface only so that a stop can wake the wait at once.
        std::stop_callback wake(request.stop, [m = multi.get()] { curl_multi_wakeup(m); });
        int running = 1;
        while (running > 0) {
            if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            if (request.stop.stop_requested()) {
                cancelled = true;
                break;
            }
            if (running > 0 && curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
        }
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(multi.get(), &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
            }
        }
    }
    curl_multi_remove_handle(multi.get(), handle);

    if (cancelled) {
        return HttpResponse{0, {}, {}, QStringLiteral("cancelled")};
    }
    if (sink.overLimit) {
        return HttpResponse{0, {}, {}, QStringLiteral("response body larger than %1 bytes").arg(sink.limit)};
    }
    if (result != CURLE_OK) {
        const QString detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(result));
        return HttpResponse{0, {}, {}, detail.isEmpty() ? QStringLiteral("request failed") : detail};
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

} // namespace qv
