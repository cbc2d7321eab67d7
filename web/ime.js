// Typing for the game in a page. The game draws its fields on the canvas, where an input method's
// composed text never arrives and a phone shows no keyboard. While a field wants text the game asks
// for a hidden <input> laid over it (farmIme.place); what is typed there is queued as text,
// with '\b' for Backspace and '\n' for Enter, and the game takes the queue once a frame.
(function () {
  'use strict';
  var BACKSPACE = '\b', SUBMIT = '\n';
  var KIND_NUMBER = 1;  // InputField::ContentType::IntegerNumber
  var queue = '';
  var input = null;
  var composing = false;
  var encoder = new TextEncoder();

  function canvas() {
    return (self.Module && self.Module.canvas) || document.getElementById('canvas');
  }

  function make() {
    input = document.createElement('input');
    input.type = 'text';
    input.id = 'farm-ime';
    input.autocomplete = 'off';
    input.setAttribute('autocorrect', 'off');
    input.setAttribute('autocapitalize', 'off');
    input.spellcheck = false;
    input.setAttribute('aria-label', 'text');
    // Over the field, but unseen: the game draws the text. 16px keeps phones from zooming in.
    var s = input.style;
    s.position = 'fixed';
    s.margin = '0';
    s.padding = '0';
    s.border = '0';
    s.outline = 'none';
    s.background = 'transparent';
    s.color = 'transparent';
    s.caretColor = 'transparent';
    s.fontSize = '16px';
    s.zIndex = '10';
    s.display = 'none';
    // Key events stay with the input: the runtime listens on the window and would type them twice.
    ['keydown', 'keypress', 'keyup'].forEach(function (type) {
      input.addEventListener(type, function (e) {
        e.stopPropagation();
        if (type !== 'keydown' || composing || e.isComposing) return;
        if (e.key === 'Enter') {
          e.preventDefault();
          queue += SUBMIT;
        } else if (e.key === 'Backspace' && input.value === '') {
          e.preventDefault();
          queue += BACKSPACE;
        }
      });
    });
    // Phone keyboards often send no Backspace key at all, only the deletion.
    input.addEventListener('beforeinput', function (e) {
      if (e.inputType === 'deleteContentBackward' && input.value === '') {
        e.preventDefault();
        queue += BACKSPACE;
      }
    });
    input.addEventListener('compositionstart', function () { composing = true; });
    input.addEventListener('compositionend', function (e) {
      composing = false;
      queue += e.data || input.value;
      input.value = '';
    });
    input.addEventListener('input', function (e) {
      if (composing || e.isComposing) return;  // the composition's end brings the text
      queue += input.value;
      input.value = '';
    });
    // Pointer events on the input do not reach the canvas under it.
    ['pointerdown', 'mousedown', 'touchstart'].forEach(function (type) {
      input.addEventListener(type, function (e) { e.stopPropagation(); }, { passive: true });
    });
    document.body.appendChild(input);
    return input;
  }

  var farmIme = {
    // x, y, w, h: the field in window coordinates of a window windowWidth x windowHeight (the canvas).
    place: function (x, y, w, h, kind, windowWidth, windowHeight) {
      var el = input || make();
      if (self.farmFont) self.farmFont.typing();
      var c = canvas();
      var r = c ? c.getBoundingClientRect() : { left: 0, top: 0, width: windowWidth, height: windowHeight };
      var sx = windowWidth > 0 ? r.width / windowWidth : 1;
      var sy = windowHeight > 0 ? r.height / windowHeight : 1;
      el.style.left = (r.left + x * sx) + 'px';
      el.style.top = (r.top + y * sy) + 'px';
      el.style.width = (w * sx) + 'px';
      el.style.height = (h * sy) + 'px';
      el.inputMode = kind === KIND_NUMBER ? 'numeric' : 'text';
      el.style.display = 'block';
      if (document.activeElement !== el) {
        el.value = '';
        composing = false;
        el.focus({ preventScroll: true });
      }
    },
    hide: function () {
      if (!input) return;
      if (document.activeElement === input) input.blur();
      input.style.display = 'none';
      input.value = '';
      composing = false;
    },
    // The queue's longest start of at most maxBytes UTF-8 bytes, whole characters only.
    take: function (maxBytes) {
      if (!queue) return '';
      var out = '';
      var bytes = 0;
      for (var ch of queue) {
        var n = encoder.encode(ch).length;
        if (bytes + n > maxBytes) break;
        out += ch;
        bytes += n;
      }
      queue = queue.slice(out.length);
      return out;
    },
  };

  self.farmIme = farmIme;
})();
