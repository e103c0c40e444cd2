<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KAppPanelCommandToolTip</name>
    <message>
        <source>Use Now</source>
        <translation>立即使用</translation>
    </message>
</context>
<context>
    <name>KAppPanelTipStackedWidget</name>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Video, %1</source>
        <translation>视频，%1</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>动画</translation>
    </message>
    <message>
        <source>Still picture</source>
        <translation>静态图片</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
</context>
<context>
    <name>KRbAppItemWidget</name>
    <message>
        <source>Separator</source>
        <translation>分隔符</translation>
    </message>
</context>
<context>
    <name>KRbAppRecommendLayoutWidget</name>
    <message>
        <source>Recommended apps</source>
        <translation>推荐应用</translation>
    </message>
</context>
<context>
    <name>KRbAppRecommendCloseCommand</name>
    <message>
        <source>Hides the recommendation tab of this window</source>
        <translation>隐藏此窗口的推荐选项卡</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>KRbAppRecommendFeedbackCommand</name>
    <message>
        <source>Opens the feedback page</source>
        <translation>打开反馈页面</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>反馈</translation>
    </message>
</context>
<context>
    <name>KRbAppRecommendMoreAppCommand</name>
    <message>
        <source>Opens the app market for more apps</source>
        <translation>打开应用市场获取更多应用</translation>
    </message>
    <message>
        <source>More App</source>
        <translation>更多应用</translation>
    </message>
</context>
<context>
    <name>KRbAppRecommendTabCommand</name>
    <message>
        <source>Efficiency Ribbon</source>
        <translation>效率功能区</translation>
    </message>
</context>
<context>
    <name>KRbAppRecommendTabProxy</name>
    <message>
        <source>AppRecommend Ribbon</source>
        <translation>应用推荐功能区</translation>
    </message>
</context>
<context>
    <name>KRecentlyMoreWidget</name>
    <message>
        <source>Recent Use</source>
        <translation>最近使用</translation>
    </message>
    <message>
        <source>Open the recommendation center</source>
        <translation>打开推荐中心</translation>
    </message>
</context>
<context>
    <name>VEzuZedorudedCenterDlg</name>
    <message>
        <source>Recommendation Center</source>
        <translation>推荐中心</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>VEzuZedorudedVerticalSolutionWidget</name>
    <message>
        <source>Solution</source>
        <translation>解决方案</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>第 %1 页，共 %2 页</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>下一页</translation>
    </message>
</context>
<context>
    <name>VEzuZedorudedRecentlyWidget</name>
    <message>
        <source>More recent apps</source>
        <translation>更多最近使用的应用</translation>
    </message>
</context>
</TS>
