/*
 * Turns the argument list into a filled CommandLine for the caller to act on. Parse walks the list
 * once, with one branch per option; two small lambdas fetch an option's value and move the shared
 * index past it, and the helpers above them check numbers and split lists. Nothing here throws on
 * purpose or prints: the first problem is put in the error field, which also ends the loop. The
 * options may then be half filled, so a caller has to look at error before using them. Rules that
 * span several options are checked after the loop, when the order of the arguments no longer
 * matters.
 */
#include "standins/CommandLine.h"

#include <charconv>
#include <sstream>

namespace standins {
namespace {
// True only when the whole text is one int. from_chars stops at the first character it can't use,
// so for "80x" it succeeds with 80 but p points at the x, and the last comparison refuses it.
// Leading spaces and a plus sign are refused too, and a number too big for int comes back as an
// error code.
bool ToInt(const std::string& s, int& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}
// Empty parts are dropped, so "A,,B," gives A and B, and an empty text gives an empty list. Spaces
// are kept as part of a name.
std::vector<std::string> SplitCommas(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) out.push_back(part);
  return out;
}
}  // namespace

// Plain text that Parse doesn't consult: a new option needs a branch there as well, and a default
// changed elsewhere has to be changed here by hand.
std::string CommandLine::Usage() {
  return "usage: farm-services --port P --data-dir D [options]\n"
         "  --port P              listen on 127.0.0.1:P (0 = a free port; default 18080)\n"
         "  --data-dir D          folder of the services' state (farm-services.db); required\n"
         "  --deploy FILE         deployment settings over assets/deploy.json (keys, secrets)\n"
         "  --cert FILE --key FILE  serve HTTPS with this certificate\n"
         "  --page DIR            serve the browser page's files (build/web) on the same port\n"
         "  --version N           version document: Version (default 1)\n"
         "  --update-type T       UpdateType: 1 tables (default), 2 application package\n"
         "  --package-url URL     UpdateURL for update type 2\n"
         "  --relative-urls       UpdateURL of the tables relative to the version document (so with --page)\n"
         "  --allow-origins A,B   page origins allowed to call across origins (CORS)\n"
         "  --audit 0|1           Audit (default 0)\n"
         "  --check-ids 0|1       CheckIds (default 0)\n"
         "  --regions A,B         regionNames\n"
         "  --tables DIR          *.json/*.txt files that make the table-update package\n"
         "  --withdraw-table FILE the WithDraw table (default: the game's Config/WithDraw.json)\n"
         "  --withdraw-video-table FILE  the daily benefits' WithDrawVideo table (default: the game's)\n"
         "  --seven-day-table FILE  the SevenGoalWithDrawItem table (default: the game's)\n"
         "  --withdraw-spends-ad-coins  a paid withdrawal takes its ad coins (default: threshold only)\n"
         "  --daily-ad-coins N    ad coins per player and day (default 50)\n"
         "  --ip-country C --ip-region R --ip-status S   the IP lookup's answer (default China, Beijing)\n"
         "  --pending-queries N   queries until a pending identity is final (default 1)\n"
         "  --time-window S       refuse time stamps more than S seconds off (default 0 = no check)\n"
         "  --risk-refuse K=V     refuse the risk check when parameter K is V (repeatable)\n"
         "  --fault ID=KIND[:ARG][@COUNT]  inject a failure (repeatable; KIND delay:MS, timeout[:MS], lost[:MS],\n"
         "                        refuse, status:CODE, malformed, empty; ID a message id or *)\n"
         "  --quiet               no access log\n";
}

// A repeated option overwrites its earlier value, except --risk-refuse, which collects its pairs.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  cl.options.port = 18080;
  cl.options.workers = ServicesOptions::kLoadTestWorkers;  // run alone: ready for a load test
  auto& o = cl.options;
  for (size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, even one that begins with dashes. Moving i
    // here makes the loop continue behind the value. The reference a was bound before that, so
    // messages still name the option and not its value.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        cl.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // The number is written to out before the range is checked: "--port 70000" leaves 70000 in the
    // options together with the error, one more reason not to use them after a failure.
    auto number = [&](int& out, int lo, int hi) {
      std::string v;
      if (!value(v)) return;
      if (!ToInt(v, out) || out < lo || out > hi)
        cl.error = a + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--port") {
      number(o.port, 0, 65535);
    } else if (a == "--data-dir") {
      value(o.dataDir);
    } else if (a == "--deploy") {
      value(cl.deployFile);
    } else if (a == "--page") {
      value(o.pageDir);
    } else if (a == "--cert") {
      value(o.certFile);
    } else if (a == "--key") {
      value(o.keyFile);
    } else if (a == "--version") {
      number(o.version, 0, 1 << 30);
    } else if (a == "--update-type") {
      number(o.updateType, 0, 1000);
    } else if (a == "--package-url") {
      value(o.packageUrl);
    } else if (a == "--relative-urls") {
      o.relativeUrls = true;
    } else if (a == "--allow-origins") {
      if (value(v)) o.allowOrigins = SplitCommas(v);
    } else if (a == "--audit") {
      number(o.audit, 0, 1);
    } else if (a == "--check-ids") {
      number(o.checkIds, 0, 1);
    } else if (a == "--regions") {
      if (value(v)) o.regionNames = SplitCommas(v);
    } else if (a == "--tables") {
      value(o.tablesDir);
    } else if (a == "--withdraw-table") {
      value(o.withdrawTable);
    } else if (a == "--withdraw-video-table") {
      value(o.withdrawVideoTable);
    } else if (a == "--seven-day-table") {
      value(o.sevenDayTable);
    } else if (a == "--withdraw-spends-ad-coins") {
      o.withdrawSpendsAdCoins = true;
    } else if (a == "--daily-ad-coins") {
      number(o.dailyAdCoinLimit, 0, 1 << 30);
    } else if (a == "--ip-country") {
      value(o.ipCountry);
    } else if (a == "--ip-region") {
      value(o.ipRegion);
    } else if (a == "--ip-status") {
      value(o.ipStatus);
    } else if (a == "--pending-queries") {
      number(o.pendingQueries, 0, 1 << 30);
    } else if (a == "--time-window") {
      number(o.timeWindowSeconds, 0, 1 << 30);
    } else if (a == "--risk-refuse") {
      if (value(v)) {
        // Split at the first equals sign, so "k=a=b" gives key k and value "a=b". An empty value
        // is accepted, an empty key is not.
        const size_t eq = v.find('=');
        if (eq == std::string::npos || eq == 0) cl.error = "--risk-refuse needs KEY=VALUE";
        else o.riskRefuse.emplace_back(v.substr(0, eq), v.substr(eq + 1));
      }
    } else if (a == "--fault") {
      if (value(v)) {
        std::string id;
        // A second fault for the same id replaces the first.
        if (auto f = Fault::Parse(v, &id, &cl.error)) o.faults[id] = *f;
      }
    } else if (a == "--quiet") {
      cl.quiet = true;
    } else {
      cl.error = "unknown argument " + a;
    }
  }
  // Asking for help excuses the missing folder, so "--help" alone parses without an error.
  if (cl.error.empty() && !cl.help && o.dataDir.empty()) cl.error = "--data-dir is required";
  // Compares two truth values: unequal means that exactly one of the two files was given.
  if (cl.error.empty() && o.certFile.empty() != o.keyFile.empty()) cl.error = "--cert and --key go together";
  return cl;
}

}  // namespace standins
