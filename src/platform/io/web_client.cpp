// The web worker: one thread drives every transfer through a libcurl multi handle; finished
// answers wait in a queue until the main thread pumps them.

#include "platform/io/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/log.h"

namespace engine {

namespace {

std::once_flag curlInit;

// Gives an empty string for text that is only blanks; otherwise the inner part, so "
// text/html\r\n" becomes "text/html".
std::string Trim(std::string_view text) {
  const char* spaces = " \t\r\n";
  std::size_t first = text.find_first_not_of(spaces);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(spaces);
  return std::string(text.substr(first, last - first + 1));
}

// One running transfer; lives on the worker thread only.
struct Transfer {
  WebClient::RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::size_t cap = 0;
  bool overCap = false;
  char errorText[CURL_ERROR_SIZE] = {};
  WebResponse response;

  // The easy handle must already be off the multi handle when this runs; Run removes it before it
  // erases a transfer. libcurl does not copy the header list, so the list lives as long as the
  // transfer.
  ~Transfer() {
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
  }
};

// Checks the size before storing, so the body never grows past the cap: with a cap of 100 and 90
// bytes held, a piece of 20 is refused whole. Returning less than n makes libcurl fail the
// transfer with a general write error; overCap tells Finish the real reason.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  if (t->response.body.size() + n > t->cap) {
    t->overCap = true;
    return 0;  // aborts the transfer
  }
  t->response.body.insert(t->response.body.end(), data, data + n);
  return n;
}

// libcurl calls this once per header line, including the status line and the blank line at the
// end, which hold no name to store. Returning anything but n would abort the transfer.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    // A new answer begins (a redirect or an interim answer came before): keep only the last.
    t->response.headers.Clear();
  } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    t->response.headers.Add(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return n;
}

}  // namespace

// An id is live while it has an entry in callbacks_: Send adds it, and Pump, Cancel or Stop takes
// it out. Answers for ids without an entry are discarded, which is how a cancelled request stays
// silent even if its transfer had already finished.
class WebClient::Worker {
 public:
  Worker() = default;
  ~Worker() { Stop(); }

  // Gives back a fresh id even when the request is refused. If the worker cannot start, the
  // failure goes through ready_ like a real answer, so the callback still runs from Pump and never
  // inside Send.
  RequestId Send(WebRequest request, Callback done) {
    std::lock_guard lock(mutex_);
    RequestId id = nextId_++;
    if (stopped_) {
      log::Warning("web: request for " + request.url + " after shutdown dropped");
      return id;
    }
    callbacks_.emplace(id, std::move(done));
    if (!StartLocked()) {
      log::Warning("web: cannot start the web worker; " + request.url + " fails");
      Ready failed{id, {}, {}};
      failed.response.error = "web requests are unavailable";
      ready_.push_back(std::move(failed));
      readyCv_.notify_all();
      return id;
    }
    incoming_.push_back({id, std::move(request)});
    WakeLocked();
    return id;
  }

  // An unknown or already answered id is ignored. An answer already waiting in ready_ stays there,
  // and Pump skips it.
  void Cancel(RequestId id) {
    Callback dropped;
    std::lock_guard lock(mutex_);
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) return;
    dropped = std::move(it->second);  // destroyed after the lock is released
    callbacks_.erase(it);
    cancels_.push_back(id);
    WakeLocked();
  }

  void Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    // Id 0 belongs to no request, since nextId_ starts at 1; Pump recognises the item by its fn.
    ready_.push_back({0, {}, std::move(fn)});
    readyCv_.notify_all();
  }

  // Takes the whole queue first and runs callbacks without the lock, so they may call Send, Cancel
  // or Post. What they queue waits for the next Pump, so a callback that posts again cannot keep
  // this loop going forever.
  int Pump() {
    std::deque<Ready> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(ready_);
    }
    int ran = 0;
    for (Ready& item : batch) {
      if (item.fn) {
        item.fn();
        ++ran;
        continue;
      }
      Callback done;
      {
        // Looked up again for each answer, because an earlier callback of this same batch may have
        // cancelled this one. The entry goes before the callback runs, so Pending() no longer
        // counts it there.
        std::lock_guard lock(mutex_);
        auto it = callbacks_.find(item.id);
        if (it == callbacks_.end()) continue;  // cancelled meanwhile
        done = std::move(it->second);
        callbacks_.erase(it);
      }
      if (done) done(item.response);
      ++ran;
    }
    return ran;
  }

  // Counts answers that wait for Pump too, but not functions queued by Post.
  int Pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(callbacks_.size());
  }

  // Returns at once if something is already queued, posted functions included. True does not
  // promise that Pump will run a callback: the waiting answer may belong to a cancelled request.
  bool WaitForAnswer(int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return readyCv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this] { return !ready_.empty(); });
  }

  // May be called again: the second call finds thread_ already moved out and has nothing to join.
  void Stop() {
    std::thread worker;
    // Dropped outside the lock: a callback's captures may call back into this client.
    std::unordered_map<RequestId, Callback> dropped;
    std::deque<Ready> unpumped;
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
      dropped.swap(callbacks_);
      unpumped.swap(ready_);
      incoming_.clear();
      WakeLocked();
      worker = std::move(thread_);
    }
    // Joined without the lock, because the worker needs mutex_ to see stopped_ and to clear multi_
    // on its way out; holding it here would deadlock.
    if (worker.joinable()) worker.join();
  }

 private:
  struct Incoming {
    RequestId id;
    WebRequest request;
  };
  struct Ready {
    RequestId id;
    WebResponse response;
    std::function<void()> fn;
  };

  // False when no worker can run; the caller then answers the request as failed.
  bool StartLocked() {
    if (thread_.joinable()) return true;
    // At the first request, not at start: setting up TLS costs time and memory that a game
    // played offline never needs.
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // If this fails, thread_ stays empty, so the next Send tries again.
    multi_ = curl_multi_init();
    if (!multi_) return false;
    thread_ = std::thread([this] { Run(); });
    return true;
  }

  // multi_ is null before the first request and after the worker has ended. The caller's lock
  // keeps the handle alive during the call, since Run clears multi_ under the same lock before
  // freeing it. Waking is the one multi call that libcurl allows from another thread.
  void WakeLocked() {
    if (multi_) curl_multi_wakeup(multi_);
  }

  // Each round takes the queued work, applies cancels, starts new transfers, moves data, hands
  // over finished answers and then sleeps. Only this thread touches the transfers, so they need no
  // lock.
  void Run() {
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> running;
    CURLM* multi = nullptr;
    {
      std::lock_guard lock(mutex_);
      multi = multi_;
    }
    while (true) {
      std::deque<Incoming> incoming;
      std::vector<RequestId> cancels;
      {
        std::lock_guard lock(mutex_);
        if (stopped_) break;
        incoming.swap(incoming_);
        cancels.swap(cancels_);
      }
      for (RequestId id : cancels) {
        if (auto it = running.find(id); it != running.end()) {
          curl_multi_remove_handle(multi, it->second->easy);
          running.erase(it);
        }
      }
      for (Incoming& item : incoming) {
        auto transfer = Begin(item.id, item.request);
        if (!transfer) continue;
        if (CURLMcode rc = curl_multi_add_handle(multi, transfer->easy); rc != CURLM_OK) {
          transfer->response.error = curl_multi_strerror(rc);
          Deliver(*transfer);
          continue;
        }
        running.emplace(item.id, std::move(transfer));
      }
      int stillRunning = 0;
      curl_multi_perform(multi, &stillRunning);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Read before the handle is removed, because removing it invalidates msg. Finish still
        // queries the easy handle, so the transfer is erased last.
        CURLcode result = msg->data.result;
        curl_multi_remove_handle(multi, msg->easy_handle);
        Finish(*t, result);
        running.erase(t->id);
      }
      // Sleeps until a socket is ready, WakeLocked is called or a second has passed. A wake sent
      // just before the poll is not lost: libcurl makes the next poll return at once.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: abort whatever is still on the wire.
    for (auto& [id, transfer] : running) curl_multi_remove_handle(multi, transfer->easy);
    running.clear();
    {
      std::lock_guard lock(mutex_);
      // Cleared before the cleanup below, so WakeLocked cannot reach a freed handle.
      multi_ = nullptr;
    }
    curl_multi_cleanup(multi);
  }

  // Builds the easy handle; a request that cannot even start is answered at once.
  std::unique_ptr<Transfer> Begin(RequestId id, const WebRequest& request) {
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->cap = request.maxBodyBytes;
    t->easy = curl_easy_init();
    if (!t->easy) {
      t->response.error = "could not start the request";
      Deliver(*t);
      return nullptr;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // libcurl keeps this raw pointer, and the ones to errorText and for the two write callbacks.
    // They stay valid when the unique_ptr moves into the running map, because the Transfer itself
    // does not move. Text options such as the URL are copied, so the request may go away.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // Keeps libcurl from using signals for timeouts, which is not sound in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);  // never wait for a stuck name lookup
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that starts encrypted stays encrypted: no redirect may hand it to plain http.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, WebClient::RedirectSchemes(request.url));
    // With maxRedirects at 0 the redirect itself is the final answer, and Finish reports it as a
    // failure such as "HTTP 302".
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host asked for.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    // Refuses a body by its announced length before it is downloaded; OnBody holds the limit when
    // no length was announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Triptych/0.1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    if (request.method == WebRequest::Method::Head) curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    for (const auto& [name, value] : request.headers) {
      t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    return t;
  }

  void Finish(Transfer& t, CURLcode result) {
    WebResponse& r = t.response;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (char* url = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) {
      r.finalUrl = url;
    }
    // Tested first, because an abort by OnBody also arrives as a result other than CURLE_OK and
    // would be reported as a write error.
    if (t.overCap || result == CURLE_FILESIZE_EXCEEDED) {
      r.error = "answer larger than " + std::to_string(t.cap) + " bytes";
    } else if (result != CURLE_OK) {
      r.timedOut = result == CURLE_OPERATION_TIMEDOUT;
      // libcurl does not fill the buffer for every failure, so the general text for the code
      // stands in.
      r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    } else if (r.status < 200 || r.status > 299) {
      r.error = "HTTP " + std::to_string(r.status);
    }
    r.success = r.error.empty();
    // A failed answer keeps its status and headers, but not the body of an error page or a partial
    // download.
    if (!r.success) r.body.clear();
    Deliver(t);
  }

  // Moves the response out, so the transfer holds none afterwards. The callback stays in
  // callbacks_ until Pump takes it.
  void Deliver(Transfer& t) {
    std::lock_guard lock(mutex_);
    if (stopped_ || !callbacks_.contains(t.id)) return;
    ready_.push_back({t.id, std::move(t.response), {}});
    readyCv_.notify_all();
  }

  // Guards all the fields below.
  mutable std::mutex mutex_;
  mutable std::condition_variable readyCv_;
  std::thread thread_;
  CURLM* multi_ = nullptr;
  // Never goes back to false: a stopped client cannot be started again.
  bool stopped_ = false;
  RequestId nextId_ = 1;
  std::unordered_map<RequestId, Callback> callbacks_;
  std::deque<Incoming> incoming_;
  std::vector<RequestId> cancels_;
  std::deque<Ready> ready_;
};

WebClient::WebClient() : worker_(std::make_unique<Worker>()) {}

// Defined here, where Worker is a complete type; destroying it runs Stop.
WebClient::~WebClient() = default;

WebClient::RequestId WebClient::Send(WebRequest request, Callback done) {
  return worker_->Send(std::move(request), std::move(done));
}

WebClient::RequestId WebClient::Get(std::string url, Callback done) {
  WebRequest request;
  request.url = std::move(url);
  return Send(std::move(request), std::move(done));
}

void WebClient::Cancel(RequestId id) { worker_->Cancel(id); }

void WebClient::Post(std::function<void()> fn) { worker_->Post(std::move(fn)); }

int WebClient::Pump() { return worker_->Pump(); }

int WebClient::Pending() const { return worker_->Pending(); }

bool WebClient::WaitForAnswer(int timeoutMs) const { return worker_->WaitForAnswer(timeoutMs); }

void WebClient::Shutdown() { worker_->Stop(); }

const char* WebClient::RedirectSchemes(std::string_view url) {
  constexpr std::string_view kSecure = "https:";
  const bool secure = url.size() >= kSecure.size() &&
                      std::equal(kSecure.begin(), kSecure.end(), url.begin(), [](char a, char b) {
                        return a == std::tolower(static_cast<unsigned char>(b));
                      });
  return secure ? "https" : "http,https";
}

}  // namespace engine
