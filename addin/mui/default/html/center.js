// The recommendation center's own page. It talks to the add-in only through the host bridge
// object "corvaHost" of the web channel: call(method, args) answers with a reply object.
(function () {
    "use strict";

    var PAGE_WIDTH = 496;
    var PAGE_HEIGHT = 346;
    var MAX_APPS = 200;

    var TEXTS = {
        en: {
            title: "Recent Apps",
            subtitle: "Apps you used lately, most recent first",
            close: "Close",
            empty: "No recently used apps yet",
            emptyHint: "Apps you start from the ribbon show up here.",
            noHost: "The host application is not available.",
            runFailed: "The app could not be started."
        },
        zh: {
            title: "最近使用",
            subtitle: "您最近使用过的应用，最近的在前",
            close: "关闭",
            empty: "还没有最近使用的应用",
            emptyHint: "从功能区启动的应用会显示在这里。",
            noHost: "无法连接到宿主程序。",
            runFailed: "应用未能启动。"
        }
    };

    // "theme" and "from" come in the address's query and in the query of its fragment
    // ("#/recommend?theme=dark&from=vexa"); the fragment's values win.
    function readParams() {
        var params = {};
        function take(text) {
            if (!text)
                return;
            text.split("&").forEach(function (pair) {
                if (!pair)
                    return;
                var cut = pair.indexOf("=");
                var name = cut < 0 ? pair : pair.slice(0, cut);
                var value = cut < 0 ? "" : pair.slice(cut + 1);
                try {
                    name = decodeURIComponent(name.replace(/\+/g, " "));
                    value = decodeURIComponent(value.replace(/\+/g, " "));
                } catch (e) {
                    return;
                }
                params[name] = value;
            });
        }
        take(window.location.search.replace(/^\?/, ""));
        var hash = window.location.hash;
        var mark = hash.indexOf("?");
        if (mark >= 0)
            take(hash.slice(mark + 1));
        return params;
    }

    var params = readParams();
    var language = (navigator.language || "en").toLowerCase().indexOf("zh") === 0 ? "zh" : "en";
    var texts = TEXTS[language];
    var host = null;
    var ready = false;
    var busy = false;

    var root = document.documentElement;
    var list = document.getElementById("apps");
    var empty = document.getElementById("empty");
    var status = document.getElementById("status");
    var closeButton = document.getElementById("close");

    window.centerPage = {
        theme: "",
        from: typeof params.from === "string" ? params.from : "",
        apps: [],
        ready: false
    };

    function setDark(dark) {
        root.classList.toggle("dark", dark);
        window.centerPage.theme = dark ? "dark" : "light";
    }

    function applyTexts() {
        root.lang = language === "zh" ? "zh-CN" : "en";
        document.title = texts.title;
        document.getElementById("title").textContent = texts.title;
        document.getElementById("subtitle").textContent = texts.subtitle;
        document.getElementById("emptyText").textContent = texts.empty;
        document.getElementById("emptyHint").textContent = texts.emptyHint;
        closeButton.title = texts.close;
        closeButton.setAttribute("aria-label", texts.close);
    }

    function showStatus(text) {
        status.textContent = text;
        status.hidden = !text;
    }

    function call(method, args, done) {
        if (!host) {
            if (done)
                done(null);
            return;
        }
        host.call(method, args || {}, function (reply) {
            if (done)
                done(reply && typeof reply === "object" ? reply : null);
        });
    }

    function text(value) {
        return typeof value === "string" ? value : "";
    }

    // Icons are addresses of pictures, or host icon names ("app_pdf2word") that the host
    // has already resolved to a resource of the skin that exists (iconUrl); a name without
    // one shows the letter, never a guessed resource.
    function iconCandidates(app) {
        if (/^qrc:\/[A-Za-z0-9_.\/-]{1,256}$/.test(app.iconUrl))
            return [app.iconUrl];
        if (/^(https?:\/\/|data:image\/)/i.test(app.icon))
            return [app.icon];
        return [];
    }

    function makeIcon(app) {
        var tile = document.createElement("span");
        tile.className = "app-icon";
        tile.setAttribute("aria-hidden", "true");
        var letter = function () {
            tile.textContent = (app.name.trim().charAt(0) || "?").toUpperCase();
            tile.classList.add("letter");
        };
        var candidates = iconCandidates(app);
        if (!candidates.length) {
            letter();
            return tile;
        }
        var image = document.createElement("img");
        image.alt = "";
        var next = 0;
        image.onerror = function () {
            if (next < candidates.length) {
                image.src = candidates[next++];
            } else {
                image.remove();
                letter();
            }
        };
        image.src = candidates[next++];
        tile.appendChild(image);
        return tile;
    }

    function runApp(app) {
        if (busy)
            return;
        busy = true;
        showStatus("");
        call("runApp", { appId: app.appId }, function (reply) {
            busy = false;
            if (!reply || reply.result !== "ok")
                showStatus(texts.runFailed);
        });
    }

    function render(records) {
        var apps = [];
        records.slice(0, MAX_APPS).forEach(function (record) {
            if (!record || typeof record !== "object")
                return;
            var appId = text(record.appId);
            if (!appId)
                return;
            apps.push({
                appId: appId,
                name: text(record.text) || text(record.name) || appId,
                icon: text(record.icon),
                iconUrl: text(record.iconUrl)
            });
        });
        window.centerPage.apps = apps;

        list.textContent = "";
        apps.forEach(function (app) {
            var item = document.createElement("li");
            var button = document.createElement("button");
            button.type = "button";
            button.className = "app";
            button.dataset.appId = app.appId;
            button.title = app.name;
            button.appendChild(makeIcon(app));
            var name = document.createElement("span");
            name.className = "app-name";
            name.textContent = app.name;
            button.appendChild(name);
            button.addEventListener("click", function () {
                runApp(app);
            });
            item.appendChild(button);
            list.appendChild(item);
        });
        list.hidden = apps.length === 0;
        empty.hidden = apps.length !== 0;
    }

    function finish() {
        if (ready)
            return;
        ready = true;
        window.centerPage.ready = true;
        call("pageReady", {});
    }

    function start() {
        call("windowSizeChange", { width: PAGE_WIDTH, height: PAGE_HEIGHT });
        call("getThemeInfo", {}, function (reply) {
            if (reply && typeof reply.isDarkSkin === "boolean")
                setDark(reply.isDarkSkin);
            call("getRecentAppList", {}, function (reply) {
                render(reply && Array.isArray(reply.recentApp) ? reply.recentApp : []);
                finish();
            });
        });
    }

    setDark(params.theme === "dark");
    applyTexts();
    render([]);
    empty.hidden = true;

    closeButton.addEventListener("click", function () {
        call("closeDlg", {});
    });
    document.addEventListener("keydown", function (event) {
        if (event.key === "Escape")
            call("closeDlg", {});
    });

    if (typeof QWebChannel === "undefined" || typeof qt === "undefined" || !qt.webChannelTransport) {
        empty.hidden = false;
        showStatus(texts.noHost);
        return;
    }
    new QWebChannel(qt.webChannelTransport, function (channel) {
        // Scripts the host runs in the page reach the channel's objects through here.
        window.centerPage.objects = channel.objects;
        host = channel.objects.corvaHost || null;
        if (!host) {
            empty.hidden = false;
            showStatus(texts.noHost);
            return;
        }
        start();
    });
})();
