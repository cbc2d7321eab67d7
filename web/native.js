// The page side of the phone SDK's web stand-in (platform/WebNative): the settings it answers from.
// The object self.farmSdk (set by the page before this script or by whoever embeds it), then the
// query's "sdk.KEY=VALUE" pairs, e.g. ?sdk.videoSeconds=1&sdk.wechatFails=true. A value that reads
// as JSON is that value, any other is text.
(function () {
  'use strict';
  var PREFIX = 'sdk.';

  function fromQuery(search) {
    var out = {};
    new URLSearchParams(search).forEach(function (value, key) {
      if (key.indexOf(PREFIX) !== 0 || key.length === PREFIX.length) return;
      var v = value;
      try {
        v = JSON.parse(value);
      } catch (e) {
        v = value;
      }
      out[key.slice(PREFIX.length)] = v;
    });
    return out;
  }

  self.farmNative = {
    settings: function () {
      var out = {};
      var given = self.farmSdk;
      if (given && typeof given === 'object') Object.keys(given).forEach(function (k) { out[k] = given[k]; });
      var q = fromQuery(self.location ? self.location.search : '');
      Object.keys(q).forEach(function (k) { out[k] = q[k]; });
      return out;
    },
    fromQuery: fromQuery,
  };
})();
