// The host page of 살림셈표. The game (salimsem.js) draws its board on the canvas and describes
// the rest of the screen in a JSON text that it hands to window.__zuntoGameUi.setState whenever
// the screen changes; this page shows that description in its own HTML over the canvas and
// queues the actions of its buttons for the game, which takes one per frame with consumeAction.
// Every text is set with textContent.
"use strict";

(function () {
  // The game's fixed screen size, in which it places everything it describes.
  var GAME_WIDTH = 1440;
  var GAME_HEIGHT = 900;
  // The name under which the session log is offered for download.
  var LOG_DOWNLOAD_NAME = "torvek_68_salimsem_sessions.csv";

  function byId(id) {
    return document.getElementById(id);
  }

  var stage = byId("stage");
  var canvas = byId("canvas");
  var layer = byId("layer");
  var blocks = byId("blocks");
  var hud = byId("hud");
  var hudLeft = byId("hud-left");
  var hudCenter = byId("hud-center");
  var hudRight = byId("hud-right");
  var toast = byId("toast");
  var loading = byId("loading");
  var menu = byId("menu");
  var startButton = byId("start-button");
  var downloadButton = byId("download-button");
  var downloadStatus = byId("download-status");
  var modal = byId("modal");
  var modalKicker = byId("modal-kicker");
  var modalTitle = byId("modal-title");
  var modalBody = byId("modal-body");
  var modalLines = byId("modal-lines");
  var modalPrimary = byId("modal-primary");
  var modalSecondary = byId("modal-secondary");

  // ---- Actions for the game ----------------------------------------------------------------

  // Each pressed button's action, handed over once and in order; the game takes at most one
  // per frame, so two quick presses reach it in two frames.
  var actions = [];
  var primaryAction = "";
  var secondaryAction = "";

  function queueAction(action) {
    if (action) {
      actions.push(action);
    }
  }

  function focusCanvas() {
    canvas.focus({preventScroll: true});
  }

  // ---- Showing the game's screen description -------------------------------------------------

  var shownModal = "";
  var firstState = true;

  function setLines(container, tagName, lines) {
    container.replaceChildren();
    (lines || []).forEach(function (line) {
      var element = document.createElement(tagName);
      element.textContent = line;
      container.appendChild(element);
    });
  }

  function px(value) {
    return Number(value) + "px";
  }

  // One text block of the play screen, at the game's own coordinates and sizes; the layer's
  // scale does the rest, so the text wraps as it would in the game's 1440 × 900 screen.
  function renderBlock(element, block) {
    var text = element.firstChild;
    text.textContent = block.text;
    var style = element.style;
    style.left = px(block.x);
    style.top = px(block.y);
    style.width = px(block.w);
    style.height = px(block.h);
    style.fontSize = px(block.fontSize);
    style.fontWeight = String(block.fontWeight || 800);
    style.color = block.color || "";
    style.padding = px(block.paddingY || 0) + " " + px(block.paddingX || 0);
    style.lineHeight = String(block.lineHeight || 1.2);
    style.backgroundColor = block.bgColor || "";
    style.border = block.borderColor ? "2px solid " + block.borderColor : "";
  }

  function renderBlocks(list) {
    while (blocks.children.length > list.length) {
      blocks.lastChild.remove();
    }
    while (blocks.children.length < list.length) {
      var element = document.createElement("div");
      element.className = "block";
      element.appendChild(document.createElement("span"));
      blocks.appendChild(element);
    }
    list.forEach(function (block, index) {
      renderBlock(blocks.children[index], block);
    });
  }

  function renderModal(state) {
    modal.hidden = !state.modalVisible;
    primaryAction = state.primaryAction || "";
    secondaryAction = state.secondaryAction || "";
    if (!state.modalVisible) {
      shownModal = "";
      return;
    }
    modalKicker.textContent = state.modalKicker;
    modalTitle.textContent = state.modalTitle;
    modalBody.textContent = state.modalBody;
    setLines(modalLines, "li", state.modalLines);
    modalPrimary.textContent = state.primaryLabel;
    modalPrimary.hidden = !state.primaryLabel;
    modalSecondary.textContent = state.secondaryLabel;
    modalSecondary.hidden = !state.secondaryLabel;
    // A dialog that has just opened takes the keyboard focus on its main button.
    var identity = [state.modalKicker, state.modalTitle, state.primaryAction].join("\n");
    if (identity !== shownModal) {
      shownModal = identity;
      modalPrimary.focus({preventScroll: true});
    }
  }

  function render(state) {
    loading.hidden = true;
    menu.hidden = !state.menuVisible;
    hud.hidden = !state.hudVisible;
    layer.classList.toggle("blocking", Boolean(state.blockPointer));
    setLines(hudLeft, "p", state.leftLines);
    hudCenter.textContent = state.centerLine || "";
    setLines(hudRight, "p", state.rightLines);
    renderBlocks(state.contentBlocks || []);
    toast.textContent = state.toastText || "";
    renderModal(state);
    if (window.salimReadAloud) {
      window.salimReadAloud.onState(state);
    }
    if (firstState) {
      firstState = false;
      // The keyboard works the game from the start: Space or Return starts, I opens the guide.
      if (document.activeElement === document.body || document.activeElement === null) {
        focusCanvas();
      }
    }
  }

  window.__zuntoGameUi = {
    consumeAction: function () {
      return actions.length > 0 ? actions.shift() : "";
    },
    setState: function (text) {
      render(JSON.parse(text));
    },
    focusCanvas: focusCanvas,
  };

  // ---- The page's buttons --------------------------------------------------------------------

  startButton.addEventListener("click", function () {
    queueAction("start");
  });
  modalPrimary.addEventListener("click", function () {
    queueAction(primaryAction);
  });
  modalSecondary.addEventListener("click", function () {
    queueAction(secondaryAction);
  });

  // Escape leaves the guide, as it does on the canvas: the guide is the one dialog whose only
  // button goes back to the title.
  modal.addEventListener("keydown", function (event) {
    if (event.key === "Escape" && primaryAction === "menu" && !secondaryAction) {
      event.preventDefault();
      queueAction("menu");
    }
  });

  // The game takes every key pressed on the canvas and would keep Tab from moving the focus on
  // to the page's buttons; Tab is not the game's, so it never reaches the game.
  window.addEventListener(
    "keydown",
    function (event) {
      if (event.key === "Tab" && event.target === canvas) {
        event.stopImmediatePropagation();
      }
    },
    true
  );

  function say(text) {
    downloadStatus.textContent = text;
  }

  function offerDownload(data) {
    var url = URL.createObjectURL(new Blob([data], {type: "text/csv;charset=utf-8"}));
    var link = document.createElement("a");
    link.href = url;
    link.download = LOG_DOWNLOAD_NAME;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () {
      URL.revokeObjectURL(url);
    }, 10000);
    say("기록 파일을 내려받았습니다.");
  }

  // The log as the page's store holds it (log_store.js), with every tab's rows; it is there
  // before the game has loaded, and read first if it is not yet.
  downloadButton.addEventListener("click", function () {
    var store = window.salimLogStore;
    if (!store) {
      say("기록을 읽지 못했습니다. 잠시 뒤에 다시 눌러 보세요.");
      return;
    }
    if (!store.loaded) {
      say("기록을 불러오는 중입니다. 잠시만 기다려 주세요.");
    }
    store.csvForDownload().then(function (data) {
      if (!data || data.length === 0) {
        say(
          store.loaded || !store.failing
            ? "아직 저장된 기록이 없습니다. 게임을 한 판 하면 기록이 생깁니다."
            : "저장된 기록을 읽지 못했습니다. 잠시 뒤에 다시 눌러 보세요."
        );
        return;
      }
      offerDownload(data);
    });
  });

  // ---- Fitting the game to the window and telling the game where the canvas is ---------------

  var metrics = {};
  window.__zuntoCanvasMetrics = metrics;

  function updateMetrics() {
    var rect = canvas.getBoundingClientRect();
    metrics.left = rect.left;
    metrics.top = rect.top;
    metrics.width = rect.width;
    metrics.height = rect.height;
    metrics.viewportWidth = window.innerWidth;
    metrics.viewportHeight = window.innerHeight;
  }

  function fitStage() {
    var scale = Math.min(window.innerWidth / GAME_WIDTH, window.innerHeight / GAME_HEIGHT);
    stage.style.width = px(GAME_WIDTH * scale);
    stage.style.height = px(GAME_HEIGHT * scale);
    document.documentElement.style.setProperty("--scale", String(scale));
    updateMetrics();
  }

  function trackPointer(event) {
    metrics.clientX = event.clientX;
    metrics.clientY = event.clientY;
    updateMetrics();
  }

  window.addEventListener("resize", fitStage);
  window.addEventListener("scroll", updateMetrics, true);
  window.addEventListener("pointerdown", trackPointer, {capture: true, passive: true});
  window.addEventListener("pointermove", trackPointer, {capture: true, passive: true});
  fitStage();

  // The game's configuration, read by salimsem.js when it loads after this script.
  window.Module = {
    canvas: canvas,
  };

  // The game (salimsem.js, which fetches salimsem.wasm) is fetched once the title menu stands
  // on the screen in its font: the menu's few kilobytes come first on a slow line, and the
  // game needs the font before it starts anyway. A press of the start button meanwhile waits
  // in the queue of actions.
  var gameRequested = false;
  function loadGame() {
    if (gameRequested) {
      return;
    }
    gameRequested = true;
    var script = document.createElement("script");
    script.src = "salimsem.js";
    script.async = true;
    document.body.appendChild(script);
  }
  function loadGameAfterPaint() {
    requestAnimationFrame(function () {
      setTimeout(loadGame, 0);
    });
    // A page opened in the background paints nothing until it is shown; it loads the game all
    // the same.
    setTimeout(loadGame, 500);
  }
  if (document.fonts && document.fonts.load) {
    document.fonts.load('800 40px "Noto Sans KR Game"').then(loadGameAfterPaint, loadGameAfterPaint);
  } else {
    loadGameAfterPaint();
  }
})();
